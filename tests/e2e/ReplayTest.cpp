// A recorded run of the program played again: from the recording alone, headless after a window,
// through the booster screen and the menus, to the same end; recordings that do not fit the run
// or the content are refused, naming what does not fit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramOutput.h"
#include "engine/storage/TempFolder.h"

namespace {

const std::string kAssets = std::string(RUSHFIRE_SOURCE_DIR) + "/assets";

struct Outcome {
    int exitCode = -1;
    std::string line;  // the result line
    std::string err;
};

// `ENV rushfire --assets ASSETS ARGS --profile-dir PROFILE` with no sound device, under `bound`
// (five minutes); without a display unless `env` gives one.
Outcome Program(const std::string& args, const std::string& profile, const std::string& env = "",
            const std::string& assets = kAssets, const std::string& bound = "timeout 300") {
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir ? dir : "/tmp") + "/rushfire-replay-test-" + std::to_string(getpid());
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + env + " " + bound + " '" +
                            RUSHFIRE_BINARY + "' --assets '" + assets + "' " + args + " --profile-dir '" + profile +
                            "' >'" + base + ".out' 2>'" + base + ".err'";
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string out = e2e::Slurp(base + ".out");
    r.err = e2e::Slurp(base + ".err");
    const size_t at = out.find("{\"result\"");
    if (at != std::string::npos) r.line = out.substr(at, out.find('\n', at) - at);
    return r;
}

// The result line without the fields that measure wall-clock time (none are deterministic):
// what is left is the run's end state, the profile's values after it among them (coins owned,
// stage reached, stars, rewards; the stars the map shows after a menu run).
std::string EndState(const std::string& line) {
    if (line.empty()) return "(no result line)";
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (j.is_discarded()) return "(not JSON) " + line;
    auto timing = [](const std::string& key) {
        auto endsWith = [&](const std::string& s) {
            return key.size() >= s.size() && key.compare(key.size() - s.size(), s.size(), s) == 0;
        };
        return key == "seconds" || key == "fps" || endsWith("Seconds") || endsWith("Ms") || endsWith("PerSecond");
    };
    for (auto it = j.begin(); it != j.end();) it = timing(it.key()) ? j.erase(it) : std::next(it);
    return j.dump();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A new player's profile in `folder`/a, with a copy of it as it was in `folder`/b: the
// recording plays on the one, the replay on (a copy of) the other.
void TwinProfiles(const std::filesystem::path& folder) {
    Outcome fresh = Program("--headless --frames 1", (folder / "a").string());
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    std::filesystem::copy(folder / "a", folder / "b", std::filesystem::copy_options::recursive);
}

// Each run recorded, then replayed headless from the recording alone (plus the run options
// given, which agree), ends the same: same exit status, same result line, frame counts
// included, on the profile as it was before the recorded run.
TEST(Replay, ARecordedRunReplaysFromItsRecordingToTheSameEnd) {
    struct Case {
        const char* what;
        std::string record;  // the recorded run's options
        std::string replay;  // options given with --replay
        bool clicks;         // the recording holds clicks (the booster screen, the menus)
    };
    const Case cases[] = {
        {"a stage run through the booster screen", "--headless --stage 1.1 --bot", "", true},
        {"the menu run", "--headless --bot --stages 3", "", true},
        {"a hard stage cut short, with agreeing options", "--headless --stage 1.2 --difficulty hard --bot --seed 5 --frames 900",
         "--stage 1.2 --seed 5 --bot --frames 900", true},
        {"the stage the player is up to", "--headless --frames 300", "--headless", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::TempFolder temp;
        TwinProfiles(temp.Path());
        const std::string rec = (temp.Path() / "run.rec").string();
        Outcome recorded = Program(c.record + " --record '" + rec + "'", (temp.Path() / "a").string());
        ASSERT_FALSE(recorded.line.empty()) << recorded.err;
        EXPECT_EQ(ReadText(rec).find("press@") != std::string::npos, c.clicks);
        Outcome replayed = Program("--headless " + c.replay + " --replay '" + rec + "'", (temp.Path() / "b").string());
        EXPECT_EQ(replayed.exitCode, recorded.exitCode) << replayed.err;
        EXPECT_EQ(EndState(replayed.line), EndState(recorded.line)) << replayed.err;
    }
}

// A window paces its frames in real time; the same run headless gives the same frames: a
// recording made in a window replays headless to the same end, whether the run reached its
// frame limit or its window was closed (SDL closes the window on SIGINT: the run ends "quit").
TEST(Replay, AWindowedRecordingReplaysHeadlessToTheSameEnd) {
    struct Case {
        const char* what;
        std::string args;
        std::string bound;
        std::string ending;
    };
    const Case cases[] = {
        {"to the frame limit", "--stage 1.1 --bot --frames 600", "timeout 300", "\"frames\":600"},
        {"closed", "--stage 1.1 --bot", "timeout -s INT --preserve-status 4", "\"result\":\"quit\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::TempFolder temp;
        TwinProfiles(temp.Path());
        const std::string rec = (temp.Path() / "window.rec").string();
        // SDL's dummy window; no session bus (the message bus library keeps a buffer to the end of
        // the process, which the leak checker of the sanitizer build would report).
        Outcome windowed = Program(c.args + " --record '" + rec + "'", (temp.Path() / "a").string(),
                                   "DISPLAY=:99 SDL_VIDEODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled:", kAssets,
                                   c.bound);
        if (windowed.err.find("No window could be opened") != std::string::npos)
            GTEST_SKIP() << "no windowed renderer opens here: " << windowed.err;
        EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
        EXPECT_NE(windowed.line.find(c.ending), std::string::npos) << windowed.line;
        Outcome replayed = Program("--headless --replay '" + rec + "'", (temp.Path() / "b").string());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(EndState(replayed.line), EndState(windowed.line)) << replayed.err;
    }
}

// A recording that is not of this run, or of other content, is refused (status 2) before
// anything plays, naming what the command line says and what the recording says.
TEST(Replay, ARecordingThatDoesNotFitTheRunIsRefusedNamingBoth) {
    engine::test::TempFolder temp;
    const std::string profile = (temp.Path() / "p").string();
    const std::string rec = (temp.Path() / "short.rec").string();
    ASSERT_EQ(Program("--headless --stage 1.1 --frames 60 --record '" + rec + "'", profile).exitCode, 0);
    const std::string other = (temp.Path() / "assets").string();
    std::filesystem::copy(kAssets, other, std::filesystem::copy_options::recursive);
    std::ofstream(other + "/JSON/Mix/tips.json", std::ios::app) << "\n";
    const std::string content = "content version " + ReadText(rec).substr(ReadText(rec).find("arg content ") + 12, 16);
    const std::string noMode = (temp.Path() / "old.rec").string();
    {
        std::string text = ReadText(rec);
        text.erase(text.find("arg mode stage\n"), 15);
        std::ofstream(noMode) << text;
    }
    struct Case {
        std::string args;
        std::string assets;
        int exitCode;
        std::string said, alsoSaid;
    };
    const Case cases[] = {
        {"--stage 1.2", kAssets, 2, "option --stage 1.2 disagrees", "recorded with --stage 1.1"},
        {"--difficulty crazy", kAssets, 2, "--difficulty crazy", "recorded with --difficulty normal"},
        {"--bot", kAssets, 2, "option --bot disagrees", "recorded with no --bot"},
        {"--frames 30", kAssets, 2, "--frames 30", "recorded with --frames 60"},
        {"--seed 9", kAssets, 2, "--seed 9", "recorded with --seed 1"},
        {"--title", kAssets, 2, "option --title disagrees", "no --title (a stage run)"},
        {"--bot --stages 2", kAssets, 2, "option --bot disagrees", "recorded with no --bot"},
        {"", other, 2, "recorded with " + content + ", this build has ", "--replay-any-content"},
        {"--replay-any-content", other, 0, "warning: the recording", "recorded with " + content},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Program("--headless " + c.args + " --replay '" + rec + "'", profile, "", c.assets);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.alsoSaid), std::string::npos) << r.err;
        EXPECT_EQ(r.line.empty(), c.exitCode != 0) << r.line;
    }
    Outcome old = Program("--headless --replay '" + noMode + "'", profile);
    EXPECT_EQ(old.exitCode, 2);
    EXPECT_NE(old.err.find("does not say which run it is"), std::string::npos) << old.err;
}

}  // namespace
