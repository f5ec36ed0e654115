// The HTTP provider against a server of the test's own on 127.0.0.1: the request's form, error
// statuses, refused connections, its own time-out, and MasterInfo's 10-second wait counted in
// the run's time while the service sleeps. Every wait here is bounded.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/HttpMasterInfoSource.h"
#include "online/MasterInfo.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// Runs real HTTP exchanges against a small server on a thread of its own. The first tests use
// HttpMasterInfoSource alone: Begin starts an exchange and Poll is asked repeatedly until it hands
// over the reply. The later ones go through MasterInfo, which polls when it is stepped and passes
// the parsed response to a callback. Two clocks are kept apart throughout: wall time limits the
// real waits, and run time moves only when a test steps it.
constexpr const char* kGoodReply = R"({"code":1,"data":{"dateTime":"2024-03-10T23:00:00Z"}})";
// Has to be well above the 200 ms time-out used below and above the wall time that 40 stepped
// frames take, or the slow reply could arrive before the time-out under test.
constexpr auto kSlowHandler = 1500ms;

// A loopback server with a few fixed routes; it stops when the fixture ends.
class LoopbackService {
public:
    LoopbackService() {
        server_.Get("/master", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs on a server thread while the test reads through Seen, so both
                // take the same lock.
                std::lock_guard lock(mutex_);
                platform_ = req.get_param_value("platform");
                version_ = req.get_param_value("version");
                contentType_ = req.get_header_value("Content-Type");
            }
            res.set_content(kGoodReply, "application/json");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("down for maintenance", "text/plain");
        });
        server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            // The JSON is cut off after "data", while the status is a normal 200, so the failure
            // can come only from parsing.
            res.set_content("{\"code\":0,\"data\":", "application/json");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kSlowHandler);
            res.set_content(kGoodReply, "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding happens here,
        // before the thread starts, so Port and Url are valid once the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be lost: wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackService() {
        // stop makes the listening call return, and only then can join finish. Destroying a thread
        // that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }
    std::string Seen() {
        std::lock_guard lock(mutex_);
        return "platform=" + platform_ + " version=" + version_ + " type=" + contentType_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    // These stay empty until /master is asked, which lets a test prove that no request arrived.
    std::string platform_, version_, contentType_;
};

// Polls until the reply comes or `limit` of wall time has passed.
std::optional<MasterInfoReply> AwaitReply(HttpMasterInfoSource& source, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Poll gives a reply away once, so it is returned at once rather than checked here and
        // fetched again.
        if (std::optional<MasterInfoReply> reply = source.Poll()) return reply;
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

TEST(HttpMasterInfoSource, AsksWithTheRequestFormAndReturnsTheBody) {
    LoopbackService service;
    // The port is negative if binding failed; stopping here keeps that from looking like a fault
    // of the source.
    ASSERT_GT(service.Port(), 0);
    HttpMasterInfoSource source(service.Url("/master"));
    // Begin returns the full address it asks for, including the query it appended.
    EXPECT_EQ(source.Begin(7), service.Url("/master") + "?platform=0&version=7");
    EXPECT_FALSE(source.Poll().has_value()) << "Begin returns before the exchange";
    const std::optional<MasterInfoReply> reply = AwaitReply(source);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->done);
    EXPECT_EQ(reply->error, "");
    EXPECT_EQ(reply->text, kGoodReply);
    EXPECT_EQ(service.Seen(), "platform=0 version=7 type=application/json");
    EXPECT_FALSE(source.Poll().has_value()) << "a reply is given once";
}

TEST(HttpMasterInfoSource, ErrorStatusesAndRefusedConnectionsAreErrors) {
    int closedPort = 0;
    {
        // This server lives just long enough to obtain a port number. Once the block ends nobody
        // listens on it, which gives a refused connection without guessing a port.
        LoopbackService gone;
        closedPort = gone.Port();
    }
    LoopbackService service;
    struct Case {
        const char* what;
        std::string url;
        const char* error;  // a part of the error text
    };
    const Case cases[] = {
        {"a status of 500", service.Url("/broken"), "HTTP 500"},
        {"an unknown path", service.Url("/nowhere"), "HTTP 404"},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/master", ""},
        {"a scheme that is not HTTP", "file:///etc/hostname", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The total limit of 3 s is shorter than the 5 s AwaitReply allows, so a stuck exchange
        // shows up as the source's own error and not as a missing reply.
        HttpMasterInfoSource source(c.url, HttpTimeouts{1000ms, 3000ms});
        source.Begin(1);
        const std::optional<MasterInfoReply> reply = AwaitReply(source);
        ASSERT_TRUE(reply.has_value());
        EXPECT_TRUE(reply->done);
        EXPECT_FALSE(reply->error.empty());
        // An empty expected part is found in any text, so for the last two cases the real check is
        // that the error is not empty: its wording comes from elsewhere.
        EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
    }
}

TEST(HttpMasterInfoSource, TotalTimeOutEndsASlowExchange) {
    LoopbackService service;
    // 200 ms in total against a handler that sleeps 1500 ms, so the exchange must be cut off.
    HttpMasterInfoSource source(service.Url("/slow"), HttpTimeouts{1000ms, 200ms});
    const auto start = std::chrono::steady_clock::now();
    source.Begin(1);
    const std::optional<MasterInfoReply> reply = AwaitReply(source, 3000ms);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->done);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(reply->error.find("imed out"), std::string::npos) << reply->error;
    EXPECT_LT(took, kSlowHandler) << "the exchange ended before the service answered";
}

// libcurl is opened by the first exchange; without it each exchange still ends, with an error that
// names the missing library and its package, and the game thread never waits for it.
TEST(HttpMasterInfoSource, WithoutLibcurlEachReplyIsAnErrorNamingTheLibrary) {
    LoopbackService service;
    // The third argument names the library to open; no such file exists, so opening it fails as on
    // a machine without libcurl.
    HttpMasterInfoSource source(service.Url("/master"), HttpTimeouts{1000ms, 3000ms}, "libcurl-absent.so.4");
    // The same source is used twice: a failed opening must not leave it stuck or silent for the
    // next exchange.
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        source.Begin(version);
        const std::optional<MasterInfoReply> reply = AwaitReply(source);
        ASSERT_TRUE(reply.has_value());
        EXPECT_TRUE(reply->done);
        EXPECT_EQ(reply->text, "");
        EXPECT_NE(reply->error.find("libcurl-absent.so.4"), std::string::npos) << reply->error;
        EXPECT_NE(reply->error.find("libcurl4"), std::string::npos) << reply->error;
    }
    EXPECT_EQ(service.Seen(), "platform= version= type=") << "nothing reached the service";
}

class HttpMasterInfoService : public ::testing::Test {
protected:
    // The runtime is shared by the whole process, so it is reset on both sides of each test to
    // keep systems and time from leaking over.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    std::unique_ptr<MasterInfo> Make(const std::string& url) {
        return MasterInfo::Make(MasterInfoSettings{7, url, HttpTimeouts{1000ms, 5000ms}}, nullptr);
    }
    // Steps frames of 1/4 s, pausing a little of wall time between them, until nothing is out.
    static void StepUntilAnswered(MasterInfo& service) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (service.IsWaitingResponse() && std::chrono::steady_clock::now() < deadline) {
            // The service is not registered as a system in the tests that use this helper, so it
            // is stepped by hand in the line that follows.
            engine::Runtime::StepFrames(1, 0.25);
            service.Step(0.0f);  // polls without counting: only wall time passes here
            std::this_thread::sleep_for(5ms);
        }
    }

    engine::LogCapture log_;
    LoopbackService service_;
};

TEST_F(HttpMasterInfoService, ResponseFromTheServiceIsKeptAndServed) {
    std::unique_ptr<MasterInfo> info = Make(service_.Url("/master"));
    std::optional<MasterInfoResponse> served;
    // The callback stores into a local of the test, so the test has to wait for the answer before
    // that local goes away.
    info->StartGetData(false, [&](const std::optional<MasterInfoResponse>& r) { served = r; });
    StepUntilAnswered(*info);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->code, 1);
    // The reply's trailing Z does not shift the hour: 23:00 is kept as 23:00.
    EXPECT_EQ(served->data.dateTime, MakeDateTime(2024, 3, 10, 23, 0, 0));
    EXPECT_TRUE(log_.Contains("MasterInfo start get data: " + service_.Url("/master") + "?platform=0&version=7"));
    EXPECT_TRUE(log_.Contains(std::string("MasterInfo response: ") + kGoodReply));
}

TEST_F(HttpMasterInfoService, MalformedBodyIsALoggedErrorAndAnAbsentResponse) {
    std::unique_ptr<MasterInfo> info = Make(service_.Url("/garbage"));
    bool called = false;
    // Starts out holding a value, so finding it empty afterwards proves that the callback passed
    // an absent response.
    std::optional<MasterInfoResponse> served{MasterInfoResponse{}};
    info->StartGetData(false, [&](const std::optional<MasterInfoResponse>& r) {
        called = true;
        served = r;
    });
    StepUntilAnswered(*info);
    EXPECT_TRUE(called);
    EXPECT_FALSE(served.has_value());
    EXPECT_FALSE(info->IsDataFetched());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MasterInfo request data error: the reply is not JSON"));
}

TEST_F(HttpMasterInfoService, TenSecondWaitIsCountedInRunTimeNotWallTime) {
    std::unique_ptr<MasterInfo> info = Make(service_.Url("/slow"));
    MasterInfoSystem system(info.get());
    // Registered this time, so every stepped frame adds its 0.25 s to the service's own wait.
    engine::Runtime::AddSystem(&system);
    bool called = false;
    info->StartGetData(false, [&](const std::optional<MasterInfoResponse>& r) {
        called = true;
        EXPECT_FALSE(r.has_value());
    });
    const auto start = std::chrono::steady_clock::now();
    // 40 frames of 0.25 s make exactly the 10 s limit. They run without pausing, so the slow
    // handler is still asleep when the service gives up.
    engine::Runtime::StepFrames(40, 0.25);  // 10 s of run time, at once
    EXPECT_LT(std::chrono::steady_clock::now() - start, kSlowHandler);
    EXPECT_TRUE(called);
    EXPECT_FALSE(info->IsWaitingResponse());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MasterInfo Error: Timeout 10s"));
    // The system holds a plain pointer to the service and lives on this stack, so it is taken out
    // of the runtime before either of them goes.
    engine::Runtime::RemoveSystem(&system);
    info.reset();  // stops the given-up exchange and waits for its worker
}

}  // namespace
}  // namespace game
