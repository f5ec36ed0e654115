/*
 * Fetches the date from a source, keeps the latest answer and adds elapsed real time to it to give
 * the current date. A request puts its callback on a stack and may start a fetch; the per-frame
 * step then polls the source and, on a reply or a timeout, ends the fetch and empties the stack.
 * Week ranges and the tournament's time left are derived from the current date, which comes from
 * the local clock until a first answer is kept.
 */
#include "online/MasterInfo.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

std::unique_ptr<MasterInfo>& ProcessMasterInfo() {
    static std::unique_ptr<MasterInfo> service;
    return service;
}

}  // namespace

// clock_ must be declared before source_, as the fallback source is built from it. The first fetch
// begins here, but its answer is taken only by a later Step.
MasterInfo::MasterInfo(MasterInfoSettings settings, std::shared_ptr<LocalDateClock> clock,
                       std::unique_ptr<MasterInfoSource> source)
    : settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : std::make_shared<LocalDateClock>(nullptr)),
      source_(source ? std::move(source) : std::make_unique<LocalMasterInfoSource>(clock_)) {
    StartGetData(true, [this](const std::optional<MasterInfoResponse>&) { LogCurrent(); });
}

std::unique_ptr<MasterInfo> MasterInfo::Make(MasterInfoSettings settings, std::unique_ptr<LatestDateStore> dateStore) {
    // The local source and the service share this one clock, so neither gives a date earlier than
    // the clock gave the other.
    auto clock = std::make_shared<LocalDateClock>(std::move(dateStore));
    std::unique_ptr<MasterInfoSource> source;
    if (settings.webServiceUrl.empty())
        source = std::make_unique<LocalMasterInfoSource>(clock);
    else
        source = std::make_unique<HttpMasterInfoSource>(settings.webServiceUrl, settings.timeouts);
    return std::make_unique<MasterInfo>(std::move(settings), std::move(clock), std::move(source));
}

MasterInfo& MasterInfo::Instance() {
    auto& service = ProcessMasterInfo();
    if (!service) service = Make(MasterInfoSettings{}, nullptr);
    return *service;
}

MasterInfo& MasterInfo::Install(std::unique_ptr<MasterInfo> service) {
    auto& current = ProcessMasterInfo();
    // The replaced service is destroyed here, so references taken from Instance earlier no longer
    // hold.
    current = service ? std::move(service) : Make(MasterInfoSettings{}, nullptr);
    return *current;
}

void MasterInfo::StartGetData(bool forceRenew, Callback callback) {
    if (callback) {
        waitingCallbacks_.push(std::move(callback));
        engine::Log::Info("MasterInfo add callback to waiting Stack");
    }
    if (!forceRenew && response_) {
        engine::Log::Info("MasterInfo callback from CACHE");
        ServeWaiting(response_);
        return;
    }
    // The fetch already out will answer the queued callback, even when forceRenew was asked.
    if (isWaitingResponse_) return;
    StartFetch();
}

void MasterInfo::StartFetch() {
    const std::string address = source_->Begin(settings_.version);
    isWaitingResponse_ = true;
    timeStartFetchData_ = engine::Time::realtimeSinceStartup();
    waitedSeconds_ = 0;
    engine::Log::Info("MasterInfo start get data: " + address);
}

void MasterInfo::Step(float frameSeconds) {
    if (!isWaitingResponse_) return;
    // Polling comes before the wait is counted, so a reply that is ready in the frame that would
    // time out is still used.
    if (std::optional<MasterInfoReply> reply = source_->Poll()) {
        EndFetch(*reply);
        return;
    }
    waitedSeconds_ += frameSeconds;
    if (waitedSeconds_ < kTimeoutSeconds) return;
    engine::Log::Error("MasterInfo Error: Timeout 10s");
    source_->Cancel();
    EndFetch(MasterInfoReply{});
}

void MasterInfo::EndFetch(const MasterInfoReply& reply) {
    engine::Log::Info("MasterInfo response: " + reply.text);
    std::optional<MasterInfoResponse> served;
    if (reply.done && reply.error.empty()) {
        MasterInfoParse parsed = ParseMasterInfoResponse(reply.text);
        if (parsed.response) {
            // An answer no later than the kept one still counts as a success, and callers get the
            // kept one. The fetch time changes only together with the date, because
            // GetCurrentDateTime measures from that pair.
            if (!response_ || parsed.response->data.dateTime > response_->data.dateTime) {
                engine::Log::Info("MasterInfo renew data");
                response_ = parsed.response;
                timeFetchedData_ = engine::Time::realtimeSinceStartup();
            }
            isDataFetched_ = true;
            served = response_;
        } else {
            engine::Log::Error("MasterInfo request data error: " + parsed.error);
        }
    } else {
        engine::Log::Error("MasterInfo get data error: " + reply.error + " ||| isDone: " + (reply.done ? "true" : "false"));
    }
    ServeWaiting(served);
    // Cleared only after the callbacks: a forced request made from one starts no second fetch, and
    // its callback joins the stack and gets this same answer.
    isWaitingResponse_ = false;
}

void MasterInfo::ServeWaiting(const std::optional<MasterInfoResponse>& response) {
    const std::optional<MasterInfoResponse> answer = response;  // callbacks may renew the kept one
    while (!waitingCallbacks_.empty()) {
        // Taken off the stack before it runs, so a callback that asks for data again is not itself
        // run twice.
        Callback callback = std::move(waitingCallbacks_.top());
        waitingCallbacks_.pop();
        // A std::exception from one callback is logged and the rest are still served.
        try {
            callback(answer);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MasterInfo callback error: ") + e.what());
        }
    }
}

DateTime MasterInfo::GetCurrentDateTime() const {
    if (!response_) return clock_->Now();
    const double elapsed = engine::Time::realtimeSinceStartup() - timeFetchedData_;
    // Fractions are dropped: a date of 12:00:00 fetched at 30.0 reads 12:01:05 at 95.7. A negative
    // span counts as zero.
    return response_->data.dateTime + TimeSpan{static_cast<int64_t>(elapsed > 0 ? elapsed : 0)};
}

std::string MasterInfo::GetCurrentWeekRangeString() const {
    return WeekCalendar::WeekRangeString(GetCurrentDateTime());
}

std::string MasterInfo::GetPreviousWeekRangeString() const {
    return WeekCalendar::WeekRangeString(GetCurrentDateTime() - std::chrono::days{7});
}

TimeSpan MasterInfo::GetTournamentTimeleft() const {
    return WeekCalendar::TournamentTimeLeft(GetCurrentDateTime());
}

void MasterInfo::LogCurrent() const {
    using engine::Log;
    Log::Info("MasterInfo current: " + FormatDateTime(GetCurrentDateTime()));
    const CountDownDays left = CountDownTimer(GetTournamentTimeleft());
    Log::Info("MasterInfo tournament timeleft " + std::to_string(left.days) + "D " + std::to_string(left.hours) + "H:" +
              std::to_string(left.minutes) + "M:" + std::to_string(left.seconds) + "S");
    Log::Info("MasterInfo previous week range " + GetPreviousWeekRangeString());
    Log::Info("MasterInfo week range: " + GetCurrentWeekRangeString());
}

void MasterInfoSystem::FrameStart() {
    // Looked up every frame, so a service put in place later by Install is the one stepped.
    MasterInfo& service = service_ != nullptr ? *service_ : MasterInfo::Instance();
    service.Step(engine::Time::unscaledDeltaTime());
}

}  // namespace game
