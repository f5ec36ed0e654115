// MasterInfo's one-request-for-every-caller rule, the kept response, the 10-second wait counted
// in the run's time, and the date it gives with and without a response.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "online/MasterInfo.h"

namespace game {
namespace {

// A source the test answers by hand: it counts requests and gives a reply when told to.
struct ScriptedSourceState {
    // The test reads this after the service has taken ownership of the source. It counts calls to
    // Begin, so a caller who merely joins a running fetch leaves it unchanged.
    int begun = 0;
    int cancelled = 0;
    std::optional<MasterInfoReply> next;  // delivered at the next poll
};

// MasterInfo takes its source by unique_ptr, so the test keeps no handle on the object itself. The
// shared state stands in for one: the test writes `next` and reads the counters while the service
// owns the source.
class ScriptedSource : public MasterInfoSource {
public:
    explicit ScriptedSource(std::shared_ptr<ScriptedSourceState> state) : state_(std::move(state)) {}
    std::string Begin(int version) override {
        ++state_->begun;
        // The service puts this text in its "start get data" log line, which is how the first test
        // sees that the version reached the source.
        return "scripted?version=" + std::to_string(version);
    }
    std::optional<MasterInfoReply> Poll() override {
        std::optional<MasterInfoReply> reply = std::move(state_->next);
        // Moving out of an optional leaves it engaged with a moved-from value. Without this reset
        // the following poll would deliver a hollow second reply.
        state_->next.reset();
        return reply;
    }
    void Cancel() override { ++state_->cancelled; }

private:
    std::shared_ptr<ScriptedSourceState> state_;
};

// Builds a finished reply with an empty error text and a JSON body. With the default code,
// Reply("2024-06-01T08:00:00") has the body {"code":0,"data":{"dateTime":"2024-06-01T08:00:00"}}.
MasterInfoReply Reply(const std::string& dateTime, int code = 0) {
    return {true, {}, "{\"code\":" + std::to_string(code) + ",\"data\":{\"dateTime\":\"" + dateTime + "\"}}"};
}

class MasterInfoTest : public ::testing::Test {
protected:
    // Four frames make one second, so 39 frames are 9.75 s and 40 are exactly 10 s. A step such as
    // 0.1 would accumulate rounding and blur the timeout's edge.
    static constexpr double kFrame = 0.25;  // exact in binary, so real time adds up exactly

    void SetUp() override {
        engine::Runtime::Reset();
        // The runtime is given the address of system_ before a service exists. Make later assigns
        // a new value into the same object, so the registered address stays right and no second
        // registration is needed.
        engine::Runtime::AddSystem(&system_);
    }
    // Runs before the fixture's members are destroyed, while the registered system_ and the
    // service it points to still exist.
    void TearDown() override { engine::Runtime::Reset(); }

    // A service on a scripted source and a hand-set machine clock; its creation fetch is out.
    void Make(int version = 7) {
        // The clock reads wallClock_ through the lambda at the time it is asked, so a test moves
        // the machine's date just by assigning to that field.
        auto clock = std::make_shared<LocalDateClock>(std::make_unique<MemoryLatestDateStore>(),
                                                      [this] { return wallClock_; });
        service_ = std::make_unique<MasterInfo>(MasterInfoSettings{version, "http://unused", {}}, clock,
                                                std::make_unique<ScriptedSource>(source_));
        // Until this assignment the registered system has no service behind it. The constructor
        // above has already begun the fetch, but a reply needs a stepped frame to arrive.
        system_ = MasterInfoSystem(service_.get());
    }
    void Frames(int n) { engine::Runtime::StepFrames(n, kFrame); }
    // Answers the request that is out at the next frame.
    void Answer(MasterInfoReply reply) {
        // The reply has to be in place before the frame is stepped, because the poll in that frame
        // takes it. Each answer therefore also moves real time on by 0.25 s.
        source_->next = std::move(reply);
        Frames(1);
    }
    // The returned callback copies the response into served_, so a test can inspect it after the
    // call is over. The order of entries is the order in which the service called back.
    MasterInfo::Callback Record(const std::string& who) {
        return [this, who](const std::optional<MasterInfoResponse>& response) { served_.push_back({who, response}); };
    }

    struct Served {
        std::string who;
        std::optional<MasterInfoResponse> response;
    };

    // Declared first, so it is built before the service and destroyed after it. Lines logged
    // during creation are captured as well.
    engine::LogCapture log_;
    std::shared_ptr<ScriptedSourceState> source_ = std::make_shared<ScriptedSourceState>();
    DateTime wallClock_ = MakeDateTime(2024, 6, 1, 8, 0, 0);
    MasterInfoSystem system_;
    std::unique_ptr<MasterInfo> service_;
    std::vector<Served> served_;
};

TEST_F(MasterInfoTest, CreationFetchesOnceAndLogsTheDateWeekAndTimeLeft) {
    Make(7);
    // No frame has been stepped yet, so this request was begun by the constructor itself.
    EXPECT_EQ(source_->begun, 1);
    EXPECT_TRUE(service_->IsWaitingResponse());
    EXPECT_TRUE(log_.Contains("MasterInfo start get data: scripted?version=7"));

    Answer(Reply("2024-03-10T23:00:00"));  // a Sunday, one hour before the week ends
    EXPECT_FALSE(service_->IsWaitingResponse());
    EXPECT_TRUE(service_->IsDataFetched());
    EXPECT_TRUE(log_.Contains("MasterInfo renew data"));
    EXPECT_TRUE(log_.Contains("MasterInfo current: 2024-03-10T23:00:00Z"));
    // The tournament ends on Sunday at 23:59:59, not at midnight. From 23:00:00 that leaves 59
    // minutes and 59 seconds.
    EXPECT_TRUE(log_.Contains("MasterInfo tournament timeleft 0D 0H:59M:59S"));
    // A range is the Monday as day and month, then the Sunday as day, month and year. The week
    // before runs from 26 February to 3 March 2024, which gives 2602 followed by 03032024.
    EXPECT_TRUE(log_.Contains("MasterInfo previous week range 260203032024"));
    EXPECT_TRUE(log_.Contains("MasterInfo week range: 040310032024"));
    EXPECT_EQ(service_->GetTournamentTimeleftInSecond(), 59 * 60 + 59);
}

TEST_F(MasterInfoTest, CallersDuringOneFetchShareItsResponseLatestFirst) {
    Make();
    // The creation's fetch is still out, so this call joins its waiting list instead of being
    // answered.
    service_->StartGetData(false, Record("first"));
    service_->StartGetData(true, Record("second"));  // a forced renew while one is out
    EXPECT_EQ(source_->begun, 1) << "no second request while one is in flight";
    EXPECT_EQ(service_->WaitingCount(), 3u);  // the creation's continuation too
    EXPECT_EQ(log_.Count(engine::LogLevel::Info), 4);  // one start, three queued

    // Code 1 is what makes the verdict NewerExists below. One reply has to serve both recorded
    // callers and the creation's own continuation.
    Answer(Reply("2024-06-01T08:00:00", 1));
    ASSERT_EQ(served_.size(), 2u);
    EXPECT_EQ(served_[0].who, "second");
    EXPECT_EQ(served_[1].who, "first");
    ASSERT_TRUE(served_[0].response.has_value());
    // Compares the two optionals by value: both callers got equal responses from the single reply.
    EXPECT_EQ(served_[0].response, served_[1].response);
    EXPECT_EQ(served_[0].response->code, 1);
    EXPECT_EQ(served_[0].response->Verdict(), VersionVerdict::NewerExists);
    // The list is emptied once served, otherwise the next reply would call the same callbacks
    // again.
    EXPECT_EQ(service_->WaitingCount(), 0u);

    // A forced renew once it is over is a new request.
    service_->StartGetData(true, Record("third"));
    EXPECT_EQ(source_->begun, 2);
}

TEST_F(MasterInfoTest, CachedResponseServesAtOnceWithoutARequest) {
    Make();
    Answer(Reply("2024-06-01T08:00:00"));
    // Not forced, and a response is already kept, so the callback runs before StartGetData
    // returns. No frame is stepped between this call and the checks.
    service_->StartGetData(false, Record("cached"));
    ASSERT_EQ(served_.size(), 1u);  // served inside the call
    EXPECT_EQ(served_[0].response->data.dateTime, MakeDateTime(2024, 6, 1, 8, 0, 0));
    EXPECT_TRUE(log_.Contains("MasterInfo callback from CACHE"));
    EXPECT_EQ(source_->begun, 1);
}

TEST_F(MasterInfoTest, KeptResponseIsReplacedOnlyByALaterDate) {
    Make();
    Answer(Reply("2024-06-01T08:00:00", 0));
    // Taken at the first answer, 0.25 s into the run, to compare with the fetch time after the
    // whole table.
    const double firstFetch = service_->TimeFetchedData();

    struct Case {
        const char* what;
        const char* dateTime;
        int code;
        DateTime keptDate;
        int keptCode;
    };
    // The rows share one service, so their order matters. The two refused dates must come before
    // the later one, which changes what is kept. Both refused rows carry code 2, so a wrong
    // replacement would show in the code even when the date is the same.
    const Case cases[] = {
        {"an earlier date is ignored", "2024-06-01T07:00:00", 2, MakeDateTime(2024, 6, 1, 8, 0, 0), 0},
        {"the same date is ignored", "2024-06-01T08:00:00", 2, MakeDateTime(2024, 6, 1, 8, 0, 0), 0},
        {"a later date replaces it", "2024-06-01T08:00:01", 2, MakeDateTime(2024, 6, 1, 8, 0, 1), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        served_.clear();
        // Lets one second pass between fetches, so that a new fetch time can be told from the old
        // one.
        Frames(4);
        // Forced, because an unforced call would be served from the kept response and send no
        // request.
        service_->StartGetData(true, Record("caller"));
        Answer(Reply(c.dateTime, c.code));
        ASSERT_EQ(served_.size(), 1u);
        ASSERT_TRUE(served_[0].response.has_value());
        EXPECT_EQ(served_[0].response->data.dateTime, c.keptDate) << "callers receive the kept response";
        EXPECT_EQ(served_[0].response->code, c.keptCode);
        EXPECT_EQ(service_->Response(), served_[0].response);
    }
    // Read after the last row, this shows that the fetch time moved on somewhere in the table. It
    // does not tell which row moved it.
    EXPECT_GT(service_->TimeFetchedData(), firstFetch);
}

TEST_F(MasterInfoTest, CurrentDateIsTheKeptDatePlusRealTimeSinceTheFetch) {
    Make();
    // Delays the answer by 0.75 s, so the fetch time is not zero. A date counted from the start of
    // the run instead of from the fetch would come out too late.
    Frames(3);
    Answer(Reply("2024-06-01T08:00:00"));
    Frames(10);  // 2.5 s
    // 2.5 s have passed since the answer and the date drops the half second: 08:00:00 becomes
    // 08:00:02. Two more frames make 3.0 s and give 08:00:03.
    EXPECT_EQ(service_->GetCurrentDateTime(), MakeDateTime(2024, 6, 1, 8, 0, 2));
    wallClock_ = MakeDateTime(2030, 1, 1);  // the machine's clock no longer matters
    Frames(2);
    EXPECT_EQ(service_->GetCurrentDateTime(), MakeDateTime(2024, 6, 1, 8, 0, 3));
    // 1 June 2024 is a Saturday, so its week runs from Monday 27 May to Sunday 2 June.
    EXPECT_EQ(service_->GetCurrentWeekRangeString(), "270502062024");
}

TEST_F(MasterInfoTest, WithoutAResponseTheDateIsTheClocksAndNeverGoesBack) {
    Make();
    EXPECT_EQ(service_->GetCurrentDateTime(), wallClock_);
    wallClock_ += TimeSpan{90};
    // This read matters for the next step as well as for its own check. The clock holds on to the
    // latest date it has given, so 08:01:30 becomes the floor for later answers.
    EXPECT_EQ(service_->GetCurrentDateTime(), MakeDateTime(2024, 6, 1, 8, 1, 30));
    wallClock_ = MakeDateTime(2024, 5, 1);  // set back a month
    EXPECT_EQ(service_->GetCurrentDateTime(), MakeDateTime(2024, 6, 1, 8, 1, 30));
}

TEST_F(MasterInfoTest, WaitEndsAfterTenSecondsOfRunTimeWithAnAbsentResponse) {
    Make();
    service_->StartGetData(false, Record("caller"));
    // The wait began in Make, so these frames bring it to one frame short of the limit. The caller
    // that joined later shares that wait and does not start a new one.
    Frames(39);  // 9.75 s
    EXPECT_TRUE(served_.empty());
    EXPECT_TRUE(service_->IsWaitingResponse());
    EXPECT_EQ(source_->cancelled, 0);

    // The limit is inclusive: the wait ends in the frame that reaches 10 s, not in the one after
    // it.
    Frames(1);  // 10 s
    ASSERT_EQ(served_.size(), 1u);
    EXPECT_FALSE(served_[0].response.has_value());
    EXPECT_FALSE(service_->IsWaitingResponse());
    EXPECT_FALSE(service_->IsDataFetched());
    EXPECT_EQ(source_->cancelled, 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MasterInfo Error: Timeout 10s"));
    // The source reported no error text of its own, which is why nothing stands between the colon
    // and the bars.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MasterInfo get data error:  ||| isDone: false"));
    // The creation's continuation still logs a date: the clock's.
    EXPECT_TRUE(log_.Contains("MasterInfo current: 2024-06-01T08:00:00Z"));

    // A paused game (time scale 0) still counts the wait: it is real time.
    source_->begun = 0;
    service_->StartGetData(true, Record("paused"));
    engine::Time::SetTimeScale(0);
    Frames(40);
    // The time scale belongs to the engine, not to this fixture, so it is put back before the
    // checks.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(source_->begun, 1);
    // Forty frames of 0.25 s reach the limit again even at scale 0. Had the wait been counted in
    // scaled time, this callback would not have run yet.
    EXPECT_EQ(served_.back().who, "paused");
}

TEST_F(MasterInfoTest, FailedOrMalformedRepliesServeAnAbsentResponseAndKeepTheOldOne) {
    Make();
    // Gives the service a good response first, so that there is something for the failed renewals
    // to leave in place.
    Answer(Reply("2024-06-01T08:00:00"));

    struct Case {
        const char* what;
        MasterInfoReply reply;
        const char* logged;
    };
    // The row with HTTP 503 carries a well-formed body with a later date. If the service read the
    // body in spite of the error, 2025 would replace the kept date and the last check would fail.
    const Case cases[] = {
        {"a transport error", {true, "Couldn't connect to server", ""},
         "MasterInfo get data error: Couldn't connect to server ||| isDone: true"},
        {"an error status with a body", {true, "HTTP 503", R"({"code":0,"data":{"dateTime":"2025-01-01T00:00:00"}})"},
         "MasterInfo get data error: HTTP 503 ||| isDone: true"},
        {"not JSON", {true, "", "<html>busy</html>"}, "MasterInfo request data error: the reply is not JSON"},
        {"a bad date", {true, "", R"({"code":0,"data":{"dateTime":"2025-01-01 00:00"}})"},
         "MasterInfo request data error: \"data.dateTime\": date \"2025-01-01 00:00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        served_.clear();
        // Without clearing, a line logged for an earlier row could satisfy the check of a later
        // one.
        log_.Clear();
        service_->StartGetData(true, Record("caller"));
        Answer(c.reply);
        ASSERT_EQ(served_.size(), 1u);
        // The callers of a failed fetch get an absent response even though a good one is kept. The
        // kept one is still reachable through Response().
        EXPECT_FALSE(served_[0].response.has_value());
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_FALSE(service_->IsWaitingResponse());
        ASSERT_TRUE(service_->Response().has_value());
        EXPECT_EQ(service_->Response()->data.dateTime, MakeDateTime(2024, 6, 1, 8, 0, 0));
    }
}

TEST_F(MasterInfoTest, ContinuationThatThrowsIsLoggedAndTheOthersAreStillServed) {
    Make();
    service_->StartGetData(false, Record("first"));
    // Callbacks run latest first, so this one throws before "first" has been called. With the two
    // registrations swapped, the test would not show that serving goes on after an exception.
    service_->StartGetData(false, [](const std::optional<MasterInfoResponse>&) { throw std::runtime_error("boom"); });
    Answer(Reply("2024-06-01T08:00:00"));
    ASSERT_EQ(served_.size(), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MasterInfo callback error: boom"));
    EXPECT_FALSE(service_->IsWaitingResponse());
}

TEST_F(MasterInfoTest, LocalProviderAnswersWithTheClockAndVersionCurrent) {
    auto clock = std::make_shared<LocalDateClock>(std::make_unique<MemoryLatestDateStore>(),
                                                  [this] { return wallClock_; });
    // With no source given, the service answers its own requests from the clock. The answer still
    // arrives through a stepped frame, as a remote one does.
    MasterInfo service(MasterInfoSettings{}, clock, nullptr);
    // Points the registered system at a service that lives in this function, so no frame may be
    // stepped after the test body ends.
    system_ = MasterInfoSystem(&service);
    Frames(1);
    ASSERT_TRUE(service.Response().has_value());
    EXPECT_EQ(service.Response()->code, 0);
    EXPECT_EQ(service.Response()->Verdict(), VersionVerdict::Current);
    EXPECT_EQ(service.Response()->data.dateTime, wallClock_);

    // The clock set back: a renew answers the latest date given, which is not later, so the
    // kept response stays.
    wallClock_ = MakeDateTime(2020, 1, 1);
    service.StartGetData(true, Record("renew"));
    Frames(1);
    ASSERT_EQ(served_.size(), 1u);
    // The renewal serves the caller the kept date of 2024, although the machine's clock now says
    // 2020.
    EXPECT_EQ(served_[0].response->data.dateTime, MakeDateTime(2024, 6, 1, 8, 0, 0));
}

// Works on the process-wide service, not on the fixture's, so it needs neither the runtime nor a
// scripted source.
TEST(MasterInfoProcess, InstanceIsOneServiceUntilReplaced) {
    engine::LogCapture log;
    MasterInfo& first = MasterInfo::Instance();
    EXPECT_EQ(&first, &MasterInfo::Instance());
    EXPECT_TRUE(first.WebServiceUrl().empty());
    // Afterwards `first` refers to a service that has been replaced, and the test does not touch
    // it again. The replacement stays installed when the test ends, since nothing here puts the
    // earlier one back.
    MasterInfo& installed = MasterInfo::Install(MasterInfo::Make(MasterInfoSettings{42, "", {}}, nullptr));
    EXPECT_EQ(&installed, &MasterInfo::Instance());
    EXPECT_EQ(MasterInfo::Instance().Version(), 42);
}

}  // namespace
}  // namespace game
