/*
 * Answers date requests from the machine's clock through a begin-and-poll pair, with the reply
 * written as response text for the caller to parse. The date is read at the poll, not when the
 * request begins.
 */
#include "online/LocalMasterInfo.h"

#include "online/MasterInfoResponse.h"

namespace game {

LocalDateClock::LocalDateClock(std::unique_ptr<LatestDateStore> store, WallClock wallClock)
    : store_(store ? std::move(store) : std::make_unique<MemoryLatestDateStore>()),
      wallClock_(wallClock ? std::move(wallClock) : WallClock(&SystemClockNow)) {}

DateTime LocalDateClock::Now() {
    if (!loaded_) {
        latest_ = store_->Load();
        loaded_ = true;
    }
    const DateTime clock = wallClock_();
    // With 12:00:00 kept, a clock set back to 11:00:00 still answers 12:00:00; an equal time also
    // skips the save.
    if (latest_ && clock <= *latest_) return *latest_;
    latest_ = clock;
    store_->Save(clock);
    return clock;
}

std::string LocalMasterInfoSource::Begin(int version) {
    pending_ = true;
    return "local clock (version " + std::to_string(version) + ")";
}

std::optional<MasterInfoReply> LocalMasterInfoSource::Poll() {
    if (!pending_) return std::nullopt;
    // One request gives one reply; later polls return nothing until Begin is called again.
    pending_ = false;
    MasterInfoResponse response;
    response.code = MasterInfoResponse::kCurrent;
    response.data.dateTime = clock_->Now();
    return MasterInfoReply{true, {}, FormatMasterInfoResponse(response)};
}

}  // namespace game
