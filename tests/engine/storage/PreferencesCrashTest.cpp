// A process killed at any moment during Save() leaves the old or the new state, never a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

constexpr int kKeys = 60;
constexpr int kRounds = 12;

std::string Key(int i) {
    return "item" + std::to_string(i);
}

// Every key of one generation holds "gen N" plus filler of a size that varies by key and generation.
std::string Value(int64_t gen, int key) {
    std::string value = "gen " + std::to_string(gen) + "|";
    value.append(200 + static_cast<std::size_t>((gen * 37 + key * 101) % 1800), static_cast<char>('a' + key % 26));
    return value;
}

int64_t GenerationOf(const std::string& value) {
    if (value.rfind("gen ", 0) != 0) return -1;
    return std::stoll(value.substr(4, value.find('|') - 4));
}

// The child: one Save per generation, reporting each generation that Save() confirmed.
[[noreturn]] void SaveStorm(const std::filesystem::path& folder, int reportFd) {
    Preferences prefs = Preferences::Open(folder);
    int64_t gen = prefs.Has(Key(0)) ? GenerationOf(prefs.Get(Key(0))) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char ready = 'r';
    if (write(reportFd, &ready, 1) != 1) _exit(2);
    while (std::chrono::steady_clock::now() < deadline) {
        ++gen;
        // Some generations start from a wipe, so the delete-all path is under the knife too.
        if (gen % 5 == 0) prefs.DeleteAll();
        for (int k = 0; k < kKeys; ++k) prefs.Set(Key(k), Value(gen, k));
        if (!prefs.Save()) _exit(3);
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
    }
    _exit(5);  // never killed: the parent failed to do its part
}

TEST(PreferencesCrashTest, KilledDuringSavesLeavesOneWholeGeneration) {
    test::TempFolder temp;
    std::mt19937 random(12345);
    int64_t lastSeen = 0;
    int roundsWithProgress = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveStorm(temp.Path(), fds[1]);
        }
        close(fds[1]);
        // Should an assertion end the round early, the child does not outlive it.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
            }
        } reaper{child};
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);

        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 120000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited by itself with " << WEXITSTATUS(status);

        int64_t confirmed = lastSeen;
        int64_t gen = 0;
        while (read(fds[0], &gen, sizeof gen) == sizeof gen) confirmed = gen;
        close(fds[0]);

        LogCapture log;
        Preferences prefs = Preferences::Open(temp.Path());
        ASSERT_TRUE(prefs.IsOpen());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_EQ(prefs.Count(), static_cast<std::size_t>(kKeys));
        const int64_t stored = GenerationOf(prefs.Get(Key(0)));
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(prefs.Get(Key(k)), Value(stored, k)) << "key " << k;
        // A confirmed Save is never lost; the one in flight may or may not have landed.
        EXPECT_TRUE(stored == confirmed || stored == confirmed + 1) << stored << " vs confirmed " << confirmed;
        if (stored > lastSeen) ++roundsWithProgress;
        lastSeen = stored;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "preferences.db.corrupt-1"));
    EXPECT_GE(roundsWithProgress, kRounds / 2);
}

}  // namespace
}  // namespace engine
