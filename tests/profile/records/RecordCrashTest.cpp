// A child process runs record operations (coins, a gun, stage progress) as fast as it can and
// is killed with SIGKILL at random moments. After every kill the profile loads, every record
// parses, and the records hold one operation's values: the last confirmed one or the one in
// flight, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "profile/records/KilledChild.h"
#include "profile/records/ProfileWorld.h"

namespace game {
namespace {

constexpr int kGun = 1;
constexpr int kRounds = 14;

std::vector<bool> FlagsOf(int64_t step) {
    return {step % 2 == 0, step % 3 == 0, step % 5 == 0};
}

class RecordCrashTest : public test::ProfileWorld {
protected:
    // The step the records describe, or -1 when they disagree with each other.
    int64_t StepOfRecords() {
        const int64_t step = records().playerResources.coin - baseCoins;
        auto gun = records().playerGuns.find(kGun);
        const int level = gun == records().playerGuns.end() ? 0 : gun->second.level;
        if (step == 0) return level == 0 && records().playerCampaignStageProgress.count("1.1") == 0 ? 0 : -1;
        if (level != step) return -1;
        if (records().playerCampaignStageProgress.GetProgress("1.1") != FlagsOf(step)) return -1;
        return step;
    }

    // The child: each step changes three records in one batch, then reports the step.
    [[noreturn]] void Storm(int reportFd) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        if (!Relaunch()) _exit(2);
        int64_t step = StepOfRecords();
        if (step < 0) _exit(3);
        char ready = 'r';
        if (write(reportFd, &ready, 1) != 1) _exit(4);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            ++step;
            {
                ProfileSaveBatch batch;
                records().playerResources.ReceiveCoin(1);
                if (step == 1)
                    records().playerGuns.ReceiveNewGun(kGun);
                else
                    records().playerGuns.IncreaseLevel(kGun);
                records().playerCampaignStageProgress.Put("1.1", FlagsOf(step));
            }
            if (prefs.PendingCount() != 0) _exit(5);
            if (write(reportFd, &step, sizeof step) != sizeof step) _exit(6);
        }
        _exit(7);
    }

    int baseCoins = 0;
};

TEST_F(RecordCrashTest, KilledAtRandomMomentsKeepsOneWholeStep) {
    baseCoins = records().playerResources.coin;
    std::mt19937 random(20240611);
    int64_t confirmed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 400)(random));
        ASSERT_NO_FATAL_FAILURE(test::KillChildDuring([this](int fd) { Storm(fd); }, delay, confirmed));

        engine::LogCapture log;
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every record reads back";
        const int64_t found = StepOfRecords();
        ASSERT_GE(found, 0) << "records of different steps after round " << round;
        EXPECT_TRUE(found == confirmed || found == confirmed + 1)
            << "found step " << found << ", last confirmed " << confirmed;
        confirmed = found;
    }
    RecordProperty("steps", static_cast<int>(confirmed));
    EXPECT_GT(confirmed, kRounds) << "the child should get through many steps";
}

}  // namespace
}  // namespace game
