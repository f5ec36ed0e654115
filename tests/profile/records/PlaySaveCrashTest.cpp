// A child process plays: every step of play is one background batch (handed to the store's
// writer), and every few steps it pays for something in a batch that commits at once, telling the
// parent on a pipe once that returned. The parent kills it with SIGKILL at a random moment and
// relaunches the profile: it opens whole, the steps of play that landed are a prefix of their
// order, and every payment the child was told of is there, with every step made before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/records/ProfileWorld.h"

namespace game {
namespace {

constexpr int kGrenade = StaticValue::GRENADE_ID_F1;
constexpr int kPayEvery = 7;

// What the child tells the parent after a payment returned.
struct Paid {
    int64_t payments = 0;
    int64_t stepsBefore = 0;
};

class PlaySaveCrashTest : public test::ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        baseCoins = records().playerResources.coin;
        baseGems = records().playerResources.gem;
        baseGrenades = records().playerGrenades.GetQuantityHave(kGrenade);
    }

    // Odd steps add a coin, even steps a grenade: different items in different hand-overs, so a
    // step lost before a later one shows as a gap between the two counts.
    void PlayStep(int64_t step) {
        ProfileSaveBatch play(ProfileSaveBatch::Commit::InBackground);
        if (step % 2 == 1)
            records().playerResources.ReceiveCoin(1);
        else
            records().playerGrenades.Receive(kGrenade, 1);
    }

    // The steps the store holds, or -1 when they are not a prefix.
    int64_t StepsFound() {
        const int64_t odd = records().playerResources.coin - baseCoins;
        const int64_t even = records().playerGrenades.GetQuantityHave(kGrenade) - baseGrenades;
        return odd - even == 0 || odd - even == 1 ? odd + even : -1;
    }

    // Starts the child, which runs `body` and reports on the pipe; returns its pid and the
    // pipe's reading end.
    template <class Body>
    std::pair<pid_t, int> Start(Body body) {
        int fds[2];
        if (pipe(fds) != 0) return {-1, -1};
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
            if (!Relaunch() || StepsFound() < 0) _exit(2);
            char ready = 'r';
            if (write(fds[1], &ready, 1) != 1) _exit(3);
            body(fds[1]);
            _exit(4);
        }
        close(fds[1]);
        return {child, fds[0]};
    }

    // Kills the child (if it still runs) and reads everything it reported.
    std::vector<Paid> Kill(pid_t child, int fd) {
        kill(child, SIGKILL);
        std::vector<Paid> paid;
        Paid p;
        while (read(fd, &p, sizeof p) == sizeof p) paid.push_back(p);
        close(fd);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        return paid;
    }

    // The store after a kill: it opens whole and reads back without writing anything (every
    // item and its twin agree).
    void ExpectWholeStore() {
        engine::LogCapture log;
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(prefs.Report().finding, engine::StoreFinding::Sound) << prefs.Report().problem;
        EXPECT_EQ(prefs.PendingCount(), 0u) << "an item and its twin differ, or an item is missing";
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "preferences.db.corrupt-1"));
    }

    int baseCoins = 0;
    int baseGems = 0;
    int baseGrenades = 0;
};

TEST_F(PlaySaveCrashTest, KilledWhilePlayingKeepsAPrefixOfPlayAndEveryPayment) {
    std::mt19937 random(20261225);
    int64_t steps = 0;
    int64_t payments = 0;
    bool landedMidway = false;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto [child, fd] = Start([&](int out) {
            int64_t step = StepsFound();
            int64_t paid = records().playerResources.gem - baseGems;
            std::mt19937 pace(static_cast<unsigned>(step));
            for (int burst = 0;; ++burst) {
                PlayStep(++step);
                if (step % kPayEvery == 0) {
                    {
                        ProfileSaveBatch payment;
                        records().playerResources.ReceiveGem(1);
                    }
                    if (prefs.PendingCount() != 0 || prefs.WritesInFlight()) _exit(5);
                    const Paid told{++paid, step};
                    if (write(out, &told, sizeof told) != sizeof told) _exit(6);
                }
                // Bursts of play between pauses, so the writer has a queue at times.
                if (burst % 6 == 5)
                    std::this_thread::sleep_for(
                        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(pace)));
            }
        });
        ASSERT_GT(child, 0);
        char ready = 0;
        ASSERT_EQ(read(fd, &ready, 1), 1) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 300)(random)));
        const std::vector<Paid> told = Kill(child, fd);

        ExpectWholeStore();
        const int64_t found = StepsFound();
        ASSERT_GE(found, steps) << "steps of play out of order, or lost behind a later one";
        const int64_t gems = records().playerResources.gem - baseGems;
        if (!told.empty()) {
            EXPECT_GE(gems, told.back().payments) << "a payment the child was told of is gone";
            EXPECT_GE(found, told.back().stepsBefore) << "a payment landed without the play before it";
        }
        EXPECT_GE(gems, payments);
        if (found % kPayEvery != 0) landedMidway = true;
        steps = found;
        payments = gems;
    }
    EXPECT_GT(steps, 50) << "the child should get through many steps";
    EXPECT_TRUE(landedMidway) << "some kill should come between payments";
}

// The way out of the program (and a pause) flushes: what play handed over is on disk before it
// returns, so a kill right after it loses nothing.
TEST_F(PlaySaveCrashTest, AFlushBeforeTheKillKeepsEverything) {
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int playSteps = std::uniform_int_distribution<int>(5, 60)(random);
        auto [child, fd] = Start([&](int out) {
            int64_t step = StepsFound();
            for (int i = 0; i < playSteps; ++i) PlayStep(++step);
            if (!ProfileManager::Flush() || prefs.PendingCount() != 0 || prefs.WritesInFlight()) _exit(5);
            const Paid told{0, step};
            if (write(out, &told, sizeof told) != sizeof told) _exit(6);
            for (;;) pause();
        });
        ASSERT_GT(child, 0);
        char ready = 0;
        ASSERT_EQ(read(fd, &ready, 1), 1) << "the child did not start";
        Paid told;
        ASSERT_EQ(read(fd, &told, sizeof told), static_cast<ssize_t>(sizeof told)) << "the child did not flush";
        Kill(child, fd);
        ExpectWholeStore();
        EXPECT_EQ(StepsFound(), told.stepsBefore);
    }
}

}  // namespace
}  // namespace game
