#pragma once
// The date and version service's client: one request serves every caller. A caller queues a
// continuation with StartGetData; every continuation queued when an answer arrives receives that
// same answer, the most recently queued first. The answer is kept and renewed only by a later
// date. The service lives for the whole process (it survives scene loads) and holds no run
// state: MasterInfo::Instance() is its one process-wide accessor.
//
// Requests go to the configured MasterInfoSource (HTTP when a service address is configured,
// else the local clock). MasterInfo is stepped once a frame on the game thread (MasterInfoSystem
// does it); it counts the wait for an answer in the frames' real time, and after 10 seconds every
// waiting caller receives an absent response.
#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <string>

#include "engine/core/Runtime.h"
#include "online/HttpMasterInfoSource.h"
#include "online/LocalMasterInfo.h"
#include "online/MasterInfoResponse.h"
#include "online/MasterInfoSource.h"
#include "online/WeekCalendar.h"

namespace game {

struct MasterInfoSettings {
    int version = 1;             // this client's version number
    std::string webServiceUrl;   // the service address; empty: the local clock answers
    HttpTimeouts timeouts;       // the HTTP worker's own bounds
};

class MasterInfo {
public:
    using Callback = std::function<void(const std::optional<MasterInfoResponse>&)>;
    static constexpr double kTimeoutSeconds = 10.0;

    // Starts a forced fetch whose continuation logs the current date, the tournament's time left
    // and the previous and current week ranges. `clock` answers GetCurrentDateTime while no
    // response is kept.
    MasterInfo(MasterInfoSettings settings, std::shared_ptr<LocalDateClock> clock,
               std::unique_ptr<MasterInfoSource> source);
    MasterInfo(const MasterInfo&) = delete;
    MasterInfo& operator=(const MasterInfo&) = delete;

    // The provider the settings call for: HTTP when a service address is set, else the local
    // clock backed by `dateStore` (memory when null).
    static std::unique_ptr<MasterInfo> Make(MasterInfoSettings settings, std::unique_ptr<LatestDateStore> dateStore);

    // The process's service. Made on first use from default settings (the local clock, the date
    // kept in memory) unless Install came first.
    static MasterInfo& Instance();
    // Replaces the process's service (the program does this once at start, with its settings and
    // the profile's date store).
    static MasterInfo& Install(std::unique_ptr<MasterInfo> service);

    // Queues `callback` (when given) for the next answer. Without forceRenew and with a kept
    // response, every waiting continuation is served from it at once; otherwise a fetch starts
    // unless one is out.
    void StartGetData(bool forceRenew, Callback callback);
    // One frame of `frameSeconds` real seconds: polls the request that is out and ends it.
    void Step(float frameSeconds);

    // The kept date plus the real time since it was fetched; without a response, the local clock.
    DateTime GetCurrentDateTime() const;
    static std::string GetWeekRangeString(DateTime date) { return WeekCalendar::WeekRangeString(date); }
    std::string GetCurrentWeekRangeString() const;
    std::string GetPreviousWeekRangeString() const;
    TimeSpan GetTournamentTimeleft() const;
    int64_t GetTournamentTimeleftInSecond() const { return GetTournamentTimeleft().count(); }
    static CountDownDays CountDownTimer(TimeSpan span) { return WeekCalendar::CountDown(span); }
    static CountDownHours CountDownTimerWithoutDays(TimeSpan span) { return WeekCalendar::CountDownWithoutDays(span); }
    static CountDownMinutes CountDownTimerWithoutHours(TimeSpan span) {
        return WeekCalendar::CountDownWithoutHours(span);
    }

    int Version() const { return settings_.version; }
    const std::string& WebServiceUrl() const { return settings_.webServiceUrl; }
    const std::optional<MasterInfoResponse>& Response() const { return response_; }
    bool IsDataFetched() const { return isDataFetched_; }
    bool IsWaitingResponse() const { return isWaitingResponse_; }
    double TimeFetchedData() const { return timeFetchedData_; }
    double TimeStartFetchData() const { return timeStartFetchData_; }
    std::size_t WaitingCount() const { return waitingCallbacks_.size(); }

private:
    void StartFetch();
    void EndFetch(const MasterInfoReply& reply);
    void ServeWaiting(const std::optional<MasterInfoResponse>& response);
    void LogCurrent() const;

    MasterInfoSettings settings_;
    std::shared_ptr<LocalDateClock> clock_;
    std::unique_ptr<MasterInfoSource> source_;
    std::optional<MasterInfoResponse> response_;
    double timeFetchedData_ = 0;
    double timeStartFetchData_ = 0;
    double waitedSeconds_ = 0;
    bool isWaitingResponse_ = false;
    bool isDataFetched_ = false;
    std::stack<Callback> waitingCallbacks_;
};

// Steps a MasterInfo at the start of every frame (before the scene's Update pass, so the frame's
// components see an answer that arrived). The program adds it with engine::Runtime::AddSystem.
class MasterInfoSystem : public engine::EngineSystem {
public:
    // Steps `service`, or the process's service when none is given.
    explicit MasterInfoSystem(MasterInfo* service = nullptr) : service_(service) {}
    void FrameStart() override;

private:
    MasterInfo* service_;
};

}  // namespace game
