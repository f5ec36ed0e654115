#include "online/HttpMasterInfoSource.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "online/MasterInfoResponse.h"

namespace game {

// What the worker and the game thread share for one request.
struct HttpMasterInfoSource::Exchange {
    std::atomic<bool> abort{false};
    std::mutex mutex;
    bool finished = false;  // guarded by mutex
    MasterInfoReply reply;  // guarded by mutex
    std::string body;       // the worker's alone until finished
    bool tooLong = false;
};

namespace {

// libcurl is opened when the first exchange needs it (dlopen) rather than by the program's
// loader at every start: only runs with a service address configured pay for it and its TLS
// stack. The header's types are used as they are; the functions come from the opened library.
struct CurlFunctions {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// libcurl opened at run time: the functions, or why the library cannot be used (naming it).
struct CurlLibrary {
    CurlFunctions functions;  // all set when `error` is empty
    std::string error;
    bool ok() const { return error.empty(); }
};

// dlerror() of the last call, or a fallback.
std::string CurlDlError(const char* fallback) {
    const char* why = dlerror();
    return why != nullptr ? why : fallback;
}

std::unique_ptr<CurlLibrary> LoadCurl(const std::string& library) {
    auto out = std::make_unique<CurlLibrary>();
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        out->error = "the HTTP date source needs " + library +
                     " (Debian package libcurl4), which could not be loaded: " + CurlDlError("not found");
        return out;
    }
    CurlFunctions& f = out->functions;
    bool missing = false;
    auto find = [&](auto& slot, const char* name) {
        if (missing) return;
        void* symbol = dlsym(handle, name);
        if (symbol == nullptr) {
            out->error = library + " has no function " + name + ": " + CurlDlError("not found");
            missing = true;
            return;
        }
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
    };
    find(f.global_init, "curl_global_init");
    find(f.easy_init, "curl_easy_init");
    find(f.easy_setopt, "curl_easy_setopt");
    find(f.easy_perform, "curl_easy_perform");
    find(f.easy_getinfo, "curl_easy_getinfo");
    find(f.easy_strerror, "curl_easy_strerror");
    find(f.easy_cleanup, "curl_easy_cleanup");
    find(f.slist_append, "curl_slist_append");
    find(f.slist_free_all, "curl_slist_free_all");
    if (missing) {
        out->functions = {};
        dlclose(handle);
        return out;
    }
    if (const CURLcode init = f.global_init(CURL_GLOBAL_DEFAULT); init != CURLE_OK) {
        out->error = library + " could not start (curl_global_init: " + f.easy_strerror(init) + ")";
        out->functions = {};
    }
    // The library stays open for the rest of the process: workers may still be inside it.
    return out;
}

// The process's libcurl, opened once with every function found and curl_global_init run; each
// call after the first answers the same. Safe to call from any thread. Another library name
// (tests) is opened anew on each call.
std::shared_ptr<const CurlLibrary> OpenCurl(const std::string& library) {
    if (library != HttpMasterInfoSource::kCurlLibrary) return LoadCurl(library);
    static std::mutex mutex;
    static std::shared_ptr<const CurlLibrary> opened;
    std::lock_guard lock(mutex);
    if (!opened) opened = LoadCurl(library);
    return opened;
}

size_t HttpWriteBody(char* data, size_t size, size_t count, void* user) {
    auto* exchange = static_cast<HttpMasterInfoSource::Exchange*>(user);
    const size_t bytes = size * count;
    if (exchange->body.size() + bytes > HttpMasterInfoSource::kMaxReplyBytes) {
        exchange->tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    exchange->body.append(data, bytes);
    return bytes;
}

int HttpProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpMasterInfoSource::Exchange*>(user)->abort.load() ? 1 : 0;
}

// Runs on the worker thread, which also opens libcurl the first time: the game thread never
// waits for the library to load.
void HttpPerform(const std::shared_ptr<HttpMasterInfoSource::Exchange>& exchange, const std::string& address,
                 HttpTimeouts timeouts, const std::string& library) {
    MasterInfoReply reply;
    reply.done = true;
    const std::shared_ptr<const CurlLibrary> opened = OpenCurl(library);
    const CurlLibrary& lib = *opened;
    const CurlFunctions& api = lib.functions;
    CURL* curl = lib.ok() ? api.easy_init() : nullptr;
    if (!lib.ok()) {
        reply.error = lib.error;
    } else if (curl == nullptr) {
        reply.error = "could not start an HTTP request";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        curl_slist* headers = api.slist_append(nullptr, "Content-Type: application/json");
        api.easy_setopt(curl, CURLOPT_URL, address.c_str());
        api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpWriteBody);
        api.easy_setopt(curl, CURLOPT_WRITEDATA, exchange.get());
        api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpProgress);
        api.easy_setopt(curl, CURLOPT_XFERINFODATA, exchange.get());
        const CURLcode result = api.easy_perform(curl);
        if (exchange->tooLong) {
            reply.error = "the reply is longer than " + std::to_string(HttpMasterInfoSource::kMaxReplyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            reply.error = errorText[0] != '\0' ? errorText : api.easy_strerror(result);
        } else {
            long status = 0;
            api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 400) reply.error = "HTTP " + std::to_string(status);
        }
        api.slist_free_all(headers);
        api.easy_cleanup(curl);
    }
    reply.text = std::move(exchange->body);
    std::lock_guard lock(exchange->mutex);
    exchange->reply = std::move(reply);
    exchange->finished = true;
}

}  // namespace

HttpMasterInfoSource::HttpMasterInfoSource(std::string webServiceUrl, HttpTimeouts timeouts, std::string curlLibrary)
    : url_(std::move(webServiceUrl)), timeouts_(timeouts), curlLibrary_(std::move(curlLibrary)) {}

HttpMasterInfoSource::~HttpMasterInfoSource() {
    Cancel();
    for (Worker& worker : givenUp_) worker.thread.join();
}

std::string HttpMasterInfoSource::Begin(int version) {
    Cancel();
    JoinEnded();
    const std::string address = MasterInfoRequestAddress(url_, version);
    current_.exchange = std::make_shared<Exchange>();
    current_.thread = std::thread(&HttpPerform, current_.exchange, address, timeouts_, curlLibrary_);
    return address;
}

std::optional<MasterInfoReply> HttpMasterInfoSource::Poll() {
    JoinEnded();
    if (!current_.exchange) return std::nullopt;
    MasterInfoReply reply;
    {
        std::lock_guard lock(current_.exchange->mutex);
        if (!current_.exchange->finished) return std::nullopt;
        reply = std::move(current_.exchange->reply);
    }
    current_.thread.join();  // it has finished its work and is only returning
    current_ = Worker{};
    return reply;
}

void HttpMasterInfoSource::Cancel() {
    if (!current_.exchange) return;
    current_.exchange->abort = true;
    givenUp_.push_back(std::move(current_));
    current_ = Worker{};
}

void HttpMasterInfoSource::JoinEnded() {
    std::erase_if(givenUp_, [](Worker& worker) {
        {
            std::lock_guard lock(worker.exchange->mutex);
            if (!worker.exchange->finished) return false;
        }
        worker.thread.join();
        return true;
    });
}

}  // namespace game
