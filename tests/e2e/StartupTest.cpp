// The program's start-up as bench/startup/startup.sh times it: --until-scene stops a run after the
// first frame of the scene it names, and the program's loader is not asked for libraries that
// only some runs use (they are opened when first needed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "e2e/ProgramOutput.h"
#include "engine/storage/TempFolder.h"

namespace {

// The N of "ran N frames" on standard error, or -1.
long FramesRun(const std::string& err) {
    std::smatch m;
    static const std::regex ran("ran (\\d+) frames");
    return std::regex_search(err, m, ran) ? std::stol(m[1]) : -1;
}

TEST(Startup, UntilSceneStopsAfterTheFirstFrameOfTheNamedScene) {
    struct Case {
        const char* args;
        int exitCode;
        const char* err;  // a part of standard error
        long frames;      // frames run (0: not checked)
    };
    // The title plays "loginscreen" (built before the first frame), then "Root" and "Login" a
    // frame apart; a stage run builds "GamePlay" before its first frame.
    const Case cases[] = {
        {"--title --until-scene loginscreen", 0, "ran ", 1},
        {"--title --until-scene Login", 0, "ran ", 3},
        {"--title --until-scene Menu", 0, "ran ", 0},
        {"--title --until-scene Nowhere", 2, "option --until-scene names 'Nowhere', which is not a scene of this run",
         1},
        {"--stage 1.1 --until-scene GamePlay", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        engine::test::TempFolder profile;
        const e2e::ProgramRun r = e2e::RunProgram(c.args, profile.Path().string(), "startup");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        if (c.frames > 0) {
            EXPECT_EQ(FramesRun(r.err), c.frames) << r.err;
        }
        if (std::string(c.args).ends_with("Menu")) {
            // After the loading screen's three seconds (180 frames), well before the 600 frames a
            // headless run stops at by itself.
            EXPECT_GT(FramesRun(r.err), 180) << r.err;
            EXPECT_LT(FramesRun(r.err), 600) << r.err;
        }
        if (std::string(c.args).ends_with("GamePlay")) {
            EXPECT_NE(r.line.find("\"frames\":1,"), std::string::npos) << r.line;
        }
    }
}

TEST(Startup, TheProgramNeedsNoLibraryThatOnlySomeRunsUse) {
    const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/rushfire-needed-" +
                            std::to_string(getpid()) + ".txt";
    const std::string cmd = std::string("readelf -d '") + RUSHFIRE_BINARY + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "readelf is part of the build tools";
    const std::string needed = e2e::Slurp(out);
    EXPECT_NE(needed.find("(NEEDED)"), std::string::npos) << needed;
    for (const char* lazy : {"libcurl"}) {
        SCOPED_TRACE(lazy);
        EXPECT_EQ(needed.find(lazy), std::string::npos) << needed;
    }
}

// bench/startup/startup.sh on the program: a row per start-up with its medians and ratios to
// --help, timed by perf or by the shell; a missing program or a bad count of runs is refused.
TEST(Startup, TheStartUpScriptTimesEachStartUpBesideHelp) {
    struct Case {
        const char* what;
        std::string command;
        int exitCode;
        std::vector<std::string> out;  // texts found in what it prints (stdout and stderr)
    };
    const std::string script = std::string(RUSHFIRE_SOURCE_DIR) + "/bench/startup/startup.sh";
    const std::string program = std::string("'") + RUSHFIRE_BINARY + "'";
    const std::vector<std::string> rows = {"--help", "1.00", "title to the menu's first frame",
                                           "stage 1.1 to its first frame of play"};
    const Case cases[] = {
        {"perf (when it counts here)", script + " " + program + " 1", 0, rows},
        {"the shell's time", "STARTUP_NO_PERF=1 " + script + " " + program + " 1", 0, rows},
        {"no program", script + " /nonexistent/rushfire 1", 2, {"no program at '/nonexistent/rushfire'"}},
        {"zero runs", script + " " + program + " 0", 2, {"RUNS must be a number of 1 or more"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                "/rushfire-startup-sh-" + std::to_string(getpid()) + ".txt";
        const int status = std::system((c.command + " >'" + log + "' 2>&1").c_str());
        const std::string out = e2e::Slurp(log);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << out;
        for (const std::string& part : c.out) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    }
}

}  // namespace
