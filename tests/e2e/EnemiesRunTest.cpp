// Stage 1.1 with its enemies, played by the built-in player through the game binary: it wins at
// Normal with kills on the line, and a sweep of seeds always finishes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ProgramOutput.h"
#include "engine/storage/TempFolder.h"

namespace {

struct PlayResult {
    int exitCode = -1;
    std::string line;
};

using e2e::Slurp;

// Each run on a new player's profile of its own, removed afterwards.
PlayResult Play(int seed) {
    engine::test::TempFolder profile;
    const char* dir = std::getenv("TMPDIR");
    std::string base = std::string(dir ? dir : "/tmp") + "/rushfire-enemies-" + std::to_string(getpid());
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 120 '") +
                      RUSHFIRE_BINARY + "' --assets '" + RUSHFIRE_SOURCE_DIR + "/assets' --stage 1.1 --bot --seed " +
                      std::to_string(seed) + " --headless --profile-dir '" + profile.Path().string() + "' >'" + base +
                      ".out' 2>/dev/null";
    int status = std::system(cmd.c_str());
    PlayResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string out = Slurp(base + ".out");
    size_t at = out.find("{\"result\"");
    if (at != std::string::npos) r.line = out.substr(at, out.find('\n', at) - at);
    return r;
}

int Field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
}

TEST(EnemiesRun, TheBotWinsStage11AtNormalByKillingItsZonesClear) {
    PlayResult r = Play(1);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.line.empty());
    EXPECT_NE(r.line.find("\"result\":\"win\""), std::string::npos) << r.line;
    // Every zone holds main enemies, so the way through is over them.
    EXPECT_GE(Field(r.line, "kills"), 11) << r.line;
    EXPECT_GT(Field(r.line, "coinsPaid"), 0) << r.line;
    EXPECT_LT(Field(r.line, "hp"), 1000) << "the enemies never hurt the soldier: " << r.line;
}

TEST(EnemiesRun, ASweepOfTwentySeedsFinishesEveryRun) {
    int wins = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        PlayResult r = Play(seed);
        ASSERT_EQ(r.exitCode, 0) << "seed " << seed;
        ASSERT_FALSE(r.line.empty()) << "seed " << seed;
        bool finished = r.line.find("\"result\":\"win\"") != std::string::npos ||
                        r.line.find("\"result\":\"lose\"") != std::string::npos;
        EXPECT_TRUE(finished) << "seed " << seed << ": " << r.line;
        wins += r.line.find("\"result\":\"win\"") != std::string::npos;
    }
    EXPECT_GE(wins, 15);
}

}  // namespace
