// A whole campaign stage played by the built-in player through the game binary.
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

// Runs the built game as a child process through the shell and judges it by its exit status, its
// error text and the one JSON result line it prints. RunBinary collects these, ResultLine cuts the
// JSON out of standard output, and WithoutClock makes the lines of two runs comparable. Both tests
// first ask ProgramTakesStage and skip when the option is not there.
struct StageRun {
    int exitCode = -1;
    std::string out;  // standard output only: the result line
    std::string err;
};

using e2e::Slurp;

// Each run on a new player's profile of its own, removed afterwards, so every run starts from
// the same new player.
StageRun RunBinary(const std::string& args) {
    engine::test::TempFolder profile;
    const char* dir = std::getenv("TMPDIR");
    // The process id keeps test processes running side by side off each other's output files. Runs
    // within one process reuse the names, so each output is read back before the next run starts.
    std::string base = std::string(dir ? dir : "/tmp") + "/rushfire-stage-" + std::to_string(getpid());
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '") + RUSHFIRE_BINARY +
                      "' --assets '" + RUSHFIRE_SOURCE_DIR + "/assets' --profile-dir '" + profile.Path().string() +
                      "' " + args + " >'" + base + ".out' 2>'" + base + ".err'";
    int status = std::system(cmd.c_str());
    StageRun r;
    // A status that is not a normal exit becomes -1, which matches neither 0 nor 2, the statuses
    // the tests expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(base + ".out");
    r.err = Slurp(base + ".err");
    return r;
}

// Empty when no result was printed; a last line without a newline is taken to the end of the text.
std::string ResultLine(const std::string& out) {
    size_t at = out.find("{\"result\"");
    if (at == std::string::npos) return {};
    size_t end = out.find('\n', at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The line without the slowest frame's time, which the wall clock gives.
std::string WithoutClock(std::string line) {
    // The leading comma goes with the field, so `"a":1,"slowestFrameMs":16.7}` becomes `"a":1}`.
    const std::string field = ",\"slowestFrameMs\":";
    const size_t at = line.find(field);
    if (at == std::string::npos) return line;
    const size_t end = line.find_first_not_of("0123456789.", at + field.size());
    return line.erase(at, end - at);
}

bool ProgramTakesStage() {
    return RunBinary("--help").out.find("--stage") != std::string::npos;
}

TEST(StageRun, BotReachesTheEndOfStage11AndPrintsTheSameLineTwice) {
    if (!ProgramTakesStage()) GTEST_SKIP() << "this build of the program does not take --stage";
    const std::string args = "--stage 1.1 --bot --seed 1 --headless";
    StageRun first = RunBinary(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string line = ResultLine(first.out);
    ASSERT_FALSE(line.empty()) << first.out << first.err;
    EXPECT_NE(line.find("\"result\":\"win\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"stage\":\"1.1\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"difficulty\":\"normal\""), std::string::npos) << line;
    for (const char* key : {"\"frames\":", "\"shots\":", "\"distance\":"})
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    // The booster choice was passed and the win paid and saved.
    EXPECT_NE(line.find("\"stars\":1,\"progressSaved\":true,"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"coinsPaid\":0,"), std::string::npos) << line;

    EXPECT_NE(line.find(",\"slowestFrameMs\":"), std::string::npos) << line;

    // The same seed on another new profile must give the same line. A second run that printed no
    // result fails here too, since the first line is known not to be empty.
    StageRun second = RunBinary(args);
    EXPECT_EQ(WithoutClock(ResultLine(second.out)), WithoutClock(line));
}

TEST(StageRun, UnknownDifficultyIsRefused) {
    if (!ProgramTakesStage()) GTEST_SKIP() << "this build of the program does not take --stage";
    StageRun r = RunBinary("--stage 1.1 --difficulty extreme --headless");
    // The refusal needs both status 2 and the rejected word in the error text, so a failure for
    // another reason does not pass.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("extreme"), std::string::npos) << r.err;
}

}  // namespace
