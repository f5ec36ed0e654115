#pragma once
// The machine's clock as the service's date: it never goes back. It keeps the latest date it
// has given in a LatestDateStore and never answers an earlier one, so a clock set back (in this
// run or between runs) leaves the date where it was until the clock passes it again.
#include <functional>
#include <memory>
#include <optional>

#include "online/LatestDateStore.h"
#include "online/MasterInfoSource.h"

namespace game {

class LocalDateClock {
public:
    using WallClock = std::function<DateTime()>;

    // `wallClock` reads the machine's clock (SystemClockNow when empty).
    explicit LocalDateClock(std::unique_ptr<LatestDateStore> store, WallClock wallClock = {});

    // The later of the machine's clock and the latest date given; a later date is kept.
    DateTime Now();

private:
    std::unique_ptr<LatestDateStore> store_;
    WallClock wallClock_;
    std::optional<DateTime> latest_;
    bool loaded_ = false;
};

// Answers every request at the next poll with the local clock's date and version code 0.
class LocalMasterInfoSource : public MasterInfoSource {
public:
    explicit LocalMasterInfoSource(std::shared_ptr<LocalDateClock> clock) : clock_(std::move(clock)) {}

    std::string Begin(int version) override;
    std::optional<MasterInfoReply> Poll() override;
    void Cancel() override { pending_ = false; }

private:
    std::shared_ptr<LocalDateClock> clock_;
    bool pending_ = false;
};

}  // namespace game
