#include "online/HttpMasterInfoSource.h"

#include <curl/curl.h>

#include <atomic>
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

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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

// Runs on the worker thread.
void HttpPerform(const std::shared_ptr<HttpMasterInfoSource::Exchange>& exchange, const std::string& address,
                 HttpTimeouts timeouts) {
    MasterInfoReply reply;
    reply.done = true;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        reply.error = "could not start an HTTP request";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpWriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, exchange.get());
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, exchange.get());
        const CURLcode result = curl_easy_perform(curl);
        if (exchange->tooLong) {
            reply.error = "the reply is longer than " + std::to_string(HttpMasterInfoSource::kMaxReplyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        } else {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 400) reply.error = "HTTP " + std::to_string(status);
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    reply.text = std::move(exchange->body);
    std::lock_guard lock(exchange->mutex);
    exchange->reply = std::move(reply);
    exchange->finished = true;
}

}  // namespace

HttpMasterInfoSource::HttpMasterInfoSource(std::string webServiceUrl, HttpTimeouts timeouts)
    : url_(std::move(webServiceUrl)), timeouts_(timeouts) {
    EnsureCurlReady();
}

HttpMasterInfoSource::~HttpMasterInfoSource() {
    Cancel();
    for (Worker& worker : givenUp_) worker.thread.join();
}

std::string HttpMasterInfoSource::Begin(int version) {
    Cancel();
    JoinEnded();
    const std::string address = MasterInfoRequestAddress(url_, version);
    current_.exchange = std::make_shared<Exchange>();
    current_.thread = std::thread(&HttpPerform, current_.exchange, address, timeouts_);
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
