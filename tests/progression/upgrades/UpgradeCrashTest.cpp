// A child process buys soldier levels and skills as fast as it can and is killed with SIGKILL at
// random moments. After every kill the profile loads and holds the state after the last
// confirmed purchase or after the one in flight: paid and applied, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <tuple>

#include "UpgradeWorld.h"
#include "engine/core/Log.h"
#include "profile/records/KilledChild.h"
#include "progression/upgrades/SkillPurchases.h"
#include "progression/upgrades/SoldierPurchases.h"

namespace game {
namespace {

constexpr int kRounds = 12;
constexpr int kStock = 100'000'000;
constexpr int kSoldierPrice = 1220;  // upgradeInfo[5]: level 5 to 6

// What the records hold: coins, gems, the soldier's level, skills 0, 6 and 12.
using State = std::tuple<int, int, int, int, int, int>;

// A cycle of eight steps: the soldier bought from 5 to 6 and set back, skills 0, 6 and 12
// trained (0 and 6 raised with gems), then every skill reset for 90 gems.
State StateAfter(int64_t steps, int coins, int gems) {
    const int64_t cycles = steps / 8;
    const int k = static_cast<int>(steps % 8);
    State s{static_cast<int>(coins - cycles * kSoldierPrice - (k >= 1 ? kSoldierPrice : 0)),
            static_cast<int>(gems - cycles * 170 - (k >= 4 ? 40 : 0) - (k >= 6 ? 40 : 0)),
            k == 1 ? 6 : 5,
            k >= 4   ? 2
            : k >= 3 ? 1
                     : 0,
            k >= 6   ? 2
            : k >= 5 ? 1
                     : 0,
            k >= 7 ? 1 : 0};
    return s;
}

class UpgradeCrashTest : public test::UpgradeWorld {
protected:
    State Found() {
        return {records().playerResources.coin,
                records().playerResources.gem,
                records().playerDevaz.GetDevazLevel(kJohn),
                Skill(0),
                Skill(6),
                Skill(12)};
    }

    bool Step(int64_t step) {
        switch (step % 8) {
            case 0:
                return UpgradeSoldier(kJohn) == UpgradeResult::Done;
            case 1:
                SoldierLevel(5);
                return true;
            case 2:
                return TrainSkill(kJohn, 0) == UpgradeResult::Done;
            case 3:
                return UpgradeSkill(kJohn, 0) == UpgradeResult::Done;
            case 4:
                return TrainSkill(kJohn, 6) == UpgradeResult::Done;
            case 5:
                return UpgradeSkill(kJohn, 6) == UpgradeResult::Done;
            case 6:
                return TrainSkill(kJohn, 12) == UpgradeResult::Done;
            default:
                return ResetSkills(kJohn) == UpgradeResult::Done;
        }
    }

    [[noreturn]] void Storm(int reportFd, int64_t step) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        if (!Relaunch()) _exit(2);
        if (Found() != StateAfter(step, baseCoins, baseGems)) _exit(3);
        char ready = 'r';
        if (write(reportFd, &ready, 1) != 1) _exit(4);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!Step(step)) _exit(5);
            ++step;
            if (prefs.PendingCount() != 0) _exit(6);
            if (write(reportFd, &step, sizeof step) != sizeof step) _exit(7);
        }
        _exit(8);
    }

    int baseCoins = 0, baseGems = 0;
};

TEST_F(UpgradeCrashTest, KilledInsideAPurchaseKeepsItWholeOrNotAtAll) {
    SoldierLevel(5);
    Purse(kStock, kStock);
    baseCoins = kStock;
    baseGems = kStock;
    std::mt19937 random(20261225);
    int64_t confirmed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 300)(random));
        int64_t step = confirmed;
        ASSERT_NO_FATAL_FAILURE(test::KillChildDuring([&](int fd) { Storm(fd, confirmed); }, delay, step));

        engine::LogCapture log;
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every record reads back";
        const State found = Found();
        if (found == StateAfter(step + 1, baseCoins, baseGems))
            confirmed = step + 1;
        else {
            ASSERT_EQ(found, StateAfter(step, baseCoins, baseGems)) << "a purchase torn at step " << step;
            confirmed = step;
        }
    }
    EXPECT_GT(confirmed, kRounds) << "the child should get through many purchases";
}

}  // namespace
}  // namespace game
