// The program's start-up as bench/startup/startup.sh times it: --until-scene stops a run after the
// first frame of the scene it names, and the program's loader is not asked for libraries that
// only some runs use (they are opened when first needed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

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
        {"--title --until-scene Nowhere", 2, "option --until-scene names 'Nowhere', which is not a scene of this run", 1},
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

}  // namespace
