#pragma once
// Asks the date and version service over HTTP (libcurl) on a worker thread; the game thread
// begins the request and polls for its end, so a slow service never holds a frame. The time-outs
// bound the worker itself; MasterInfo counts its own 10-second wait in the run's time. libcurl is
// opened (dlopen) by the first worker, not at the program's start; when it cannot be, every reply is an error
// that names the library.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/MasterInfoSource.h"

namespace game {

struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};  // to open the connection
    std::chrono::milliseconds total{10000};   // for the whole exchange
};

class HttpMasterInfoSource : public MasterInfoSource {
public:
    // Replies longer than this are cut short with an error.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    // The shared object of libcurl the workers open.
    static constexpr const char* kCurlLibrary = "libcurl.so.4";

    // `curlLibrary`: the shared object of libcurl to open (tests name one that is missing).
    explicit HttpMasterInfoSource(std::string webServiceUrl, HttpTimeouts timeouts = {},
                                  std::string curlLibrary = kCurlLibrary);
    // Stops every exchange still running and waits for their workers (about a second at most).
    ~HttpMasterInfoSource() override;
    HttpMasterInfoSource(const HttpMasterInfoSource&) = delete;
    HttpMasterInfoSource& operator=(const HttpMasterInfoSource&) = delete;

    // GET <url>?platform=0&version=<version> with "Content-Type: application/json".
    std::string Begin(int version) override;
    // The reply once the worker is done: done = true and the transport's error (or "HTTP <status>"
    // for a status of 400 or more) in `error`.
    std::optional<MasterInfoReply> Poll() override;
    // Tells the worker to stop and leaves it to end by itself; the game thread never waits for it.
    void Cancel() override;

    const std::string& WebServiceUrl() const { return url_; }

    struct Exchange;

private:
    struct Worker {
        std::shared_ptr<Exchange> exchange;
        std::thread thread;
    };
    // Joins the given-up workers that have ended.
    void JoinEnded();

    std::string url_;
    HttpTimeouts timeouts_;
    std::string curlLibrary_;
    Worker current_;
    std::vector<Worker> givenUp_;
};

}  // namespace game
