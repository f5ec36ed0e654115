// Map 1 played whole by the built-in player through the game binary: every stage in order on one
// fresh profile at Normal, a sweep of seeds over the eight stages that must always finish, and
// the runs where it once stood still to the frame limit.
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

struct StageResult {
    int exitCode = -1;
    std::string out, err;
};

using e2e::Slurp;

std::string TempBase(const std::string& tag) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/rushfire-map1-" + tag + "-" + std::to_string(getpid());
}

// A hang is a run that the 5-minute guard has to stop (exit code 124).
StageResult RunStage(const std::string& stage, int seed, const std::string& profileDir,
                     const std::string& difficulty = "normal") {
    std::string base = TempBase(stage + "-" + difficulty + "-" + std::to_string(seed));
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 300 '") +
                      RUSHFIRE_BINARY + "' --assets '" + RUSHFIRE_SOURCE_DIR + "/assets' --stage " + stage +
                      " --difficulty " + difficulty + " --bot --headless --seed " + std::to_string(seed) + " --profile-dir '" +
                      profileDir + "' >'" + base + ".out' 2>'" + base + ".err'";
    int status = std::system(cmd.c_str());
    StageResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(base + ".out");
    r.err = Slurp(base + ".err");
    return r;
}

std::string ResultLine(const std::string& out) {
    size_t at = out.find("{\"result\"");
    if (at == std::string::npos) return {};
    size_t end = out.find('\n', at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool SanitizerSpoke(const std::string& err) {
    return err.find("ERROR: AddressSanitizer") != std::string::npos ||
           err.find("ERROR: LeakSanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

const char* const kStages[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8"};

// The whole map as a player meets it: tanks, aircraft, lifts and both bosses, with what the
// player owns (boosters, grenades, gems for a revive) and nothing bought.
TEST(Map1Run, TheBotWinsEveryStageOfMap1InOrderOnOneFreshProfile) {
    engine::test::TempFolder profile;
    ASSERT_FALSE(profile.Path().empty());
    for (const char* stage : kStages) {
        StageResult r = RunStage(stage, 1, profile.Path().string());
        ASSERT_EQ(r.exitCode, 0) << stage << "\n" << r.err.substr(0, 2000);
        std::string line = ResultLine(r.out);
        ASSERT_FALSE(line.empty()) << stage << "\n" << r.out;
        EXPECT_NE(line.find("\"result\":\"win\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"progressSaved\":true"), std::string::npos) << line;
        EXPECT_FALSE(SanitizerSpoke(r.err)) << stage;
    }
}

TEST(Map1Run, ASeedSweepOverTheEightStagesAlwaysFinishes) {
    engine::test::TempFolder profile;
    ASSERT_FALSE(profile.Path().empty());
    for (int seed : {2, 3, 4}) {
        for (const char* stage : kStages) {
            StageResult r = RunStage(stage, seed, profile.Path().string());
            EXPECT_NE(r.exitCode, 124) << stage << " seed " << seed << " hung";
            std::string line = ResultLine(r.out);
            EXPECT_FALSE(line.empty()) << stage << " seed " << seed << "\n" << r.err.substr(0, 2000);
            EXPECT_FALSE(SanitizerSpoke(r.err)) << stage << " seed " << seed << "\n" << r.err.substr(0, 2000);
        }
    }
}

// Runs that once stood still to the frame limit with the soldier alive, each on a fresh profile:
// now each ends in a win or a loss.
TEST(Map1Run, TheBotFindsWhatHeldItWhereItOnceStoodStill) {
    struct Case {
        const char* stage;
        const char* difficulty;
        int seed;
        const char* held;
    };
    const Case cases[] = {
        {"1.2", "crazy", 11, "a main enemy on a ledge behind, the way shut"},
        {"1.1", "crazy", 8, "a main enemy on a ledge behind, the way shut"},
        {"1.2", "crazy", 2, "an enemy just below the crate it stood on"},
        {"1.5", "normal", 33, "an enemy just below the step it stood on"},
        {"1.6", "crazy", 14, "an enemy in the trench, the map's edge the other way"},
        {"1.4", "crazy", 28, "a tank behind, off the screen"},
        {"1.5", "hard", 30, "a tank behind, off the screen"},
        {"1.4", "crazy", 8, "a gunman at a ledge's end overhead"},
        {"1.5", "normal", 40, "wedged between a block and a tank"},
    };
    for (const Case& c : cases) {
        engine::test::TempFolder profile;
        ASSERT_FALSE(profile.Path().empty());
        StageResult r = RunStage(c.stage, c.seed, profile.Path().string(), c.difficulty);
        std::string line = ResultLine(r.out);
        SCOPED_TRACE(std::string(c.stage) + " " + c.difficulty + " seed " + std::to_string(c.seed) + ": " + c.held);
        ASSERT_FALSE(line.empty()) << r.err.substr(0, 2000);
        EXPECT_TRUE(line.find("\"result\":\"win\"") != std::string::npos ||
                    line.find("\"result\":\"lose\"") != std::string::npos)
            << line;
        EXPECT_FALSE(SanitizerSpoke(r.err));
    }
}

}  // namespace
