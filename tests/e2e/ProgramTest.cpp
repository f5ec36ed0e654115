// The game binary run as a player or CI would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/storage/TempFolder.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

std::string TempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/rushfire-e2e-" + std::to_string(getpid()) + "-" + name;
}

// Runs the program on the profile in `profileDir`, or on a new player's profile of its own
// (removed afterwards) when none is given.
RunResult RunGame(const std::string& args, const std::string& assets = std::string(RUSHFIRE_SOURCE_DIR) + "/assets",
                  const std::string& profileDir = "") {
    engine::test::TempFolder ownProfile;
    const std::string profile = profileDir.empty() ? ownProfile.Path().string() : profileDir;
    std::string log = TempPath("out.txt");
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '") + RUSHFIRE_BINARY +
                      "' --assets '" + assets + "' --profile-dir '" + profile + "' " + args + " >'" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    std::remove(log.c_str());
    return r;
}

TEST(Program, HeadlessRunEndsCleanlyAndLeavesAWholeProfile) {
    engine::test::TempFolder temp;
    const auto profile = temp.Path() / "profile";  // not there yet: the program makes it
    RunResult r = RunGame("--headless --frames 600", std::string(RUSHFIRE_SOURCE_DIR) + "/assets", profile.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames"), std::string::npos) << r.output;
    std::ifstream db(profile / "preferences.db");
    EXPECT_TRUE(db.good()) << "a fresh profile folder holds the profile after any run";
}

// The keyboard layout beside the profile is read at start: a faulty one is reported with its
// file and JSON path, the run goes on, and the file is left for the player to mend. The date
// service keeps its latest date in the profile.
TEST(Program, TheKeyboardLayoutBesideTheProfileIsReadAndItsFaultsNamed) {
    engine::test::TempFolder temp;
    const std::string layout = R"({"version": 1, "keys": {"Jump": ["G", "NoSuchKey"]}})";
    engine::test::WriteFile(temp.Path() / "keybindings.json", layout);
    RunResult r = RunGame("--headless --frames 30", std::string(RUSHFIRE_SOURCE_DIR) + "/assets", temp.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("keybindings.json: /keys/Jump/1: \"NoSuchKey\" is not a key"), std::string::npos) << r.output;
    EXPECT_EQ(engine::test::ReadFile(temp.Path() / "keybindings.json"), layout);
    EXPECT_NE(engine::test::ReadFile(temp.Path() / "preferences.db").find("MasterInfoLatestDate"), std::string::npos);
}

// With no stage asked for, the program plays the stage the profile is up to.
TEST(Program, WithoutAStageTheRunPlaysTheStageTheProfileIsUpTo) {
    engine::test::TempFolder temp;
    const std::string assets = std::string(RUSHFIRE_SOURCE_DIR) + "/assets";
    const std::string profile = (temp.Path() / "profile").string();
    RunResult fresh = RunGame("--headless --frames 30", assets, profile);
    EXPECT_NE(fresh.output.find("\"stage\":\"1.1\""), std::string::npos) << "a new player starts at 1.1\n" << fresh.output;
    RunResult won = RunGame("--headless --stage 1.1 --bot", assets, profile);
    ASSERT_NE(won.output.find("\"result\":\"win\""), std::string::npos) << won.output;
    RunResult next = RunGame("--headless --frames 30", assets, profile);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("\"stage\":\"1.2\""), std::string::npos) << next.output;
}

// A damaged profile does not stop the game: a header that refuses writes is mended with
// nothing lost and said once; a profile that cannot be written is played with the warning that
// progress will not be kept.
TEST(Program, ADamagedOrUnwritableProfileStillPlaysAndSaysWhatItFound) {
    engine::test::TempFolder temp;
    const std::string assets = std::string(RUSHFIRE_SOURCE_DIR) + "/assets";
    const std::filesystem::path profile = temp.Path() / "profile";
    RunResult won = RunGame("--headless --stage 1.1 --bot", assets, profile.string());
    ASSERT_NE(won.output.find("\"result\":\"win\""), std::string::npos) << won.output;

    std::string bytes = engine::test::ReadFile(profile / "preferences.db");
    ASSERT_GT(bytes.size(), 100u);
    bytes[18] = static_cast<char>(bytes[18] ^ 1);
    engine::test::WriteFile(profile / "preferences.db", bytes);
    RunResult mended = RunGame("--headless --frames 30", assets, profile.string());
    EXPECT_EQ(mended.exitCode, 0) << mended.output;
    EXPECT_NE(mended.output.find("refuses to be written"), std::string::npos) << mended.output;
    EXPECT_NE(mended.output.find("nothing was lost"), std::string::npos) << mended.output;
    EXPECT_NE(mended.output.find("\"stage\":\"1.2\""), std::string::npos) << "the win is kept\n" << mended.output;
    EXPECT_TRUE(engine::test::ReadFile(profile / "preferences.db.corrupt-1") == bytes);
    RunResult quiet = RunGame("--headless --frames 30", assets, profile.string());
    EXPECT_EQ(quiet.output.find("[ProfileStartup]"), std::string::npos) << quiet.output;

    std::filesystem::rename(profile / "preferences.db", profile / "aside.db");
    std::filesystem::create_directory(profile / "preferences.db");
    RunResult unwritable = RunGame("--headless --frames 30", assets, profile.string());
    EXPECT_EQ(unwritable.exitCode, 0) << unwritable.output;
    EXPECT_NE(unwritable.output.find("progress will not be kept"), std::string::npos) << unwritable.output;
    EXPECT_NE(unwritable.output.find("\"stage\":\"1.2\""), std::string::npos) << "read from the snapshot\n"
                                                                             << unwritable.output;
}

// A profile that cannot be written is said once, on stderr, naming its folder, and the result
// line of the run says nothing was kept: "saved":false, and no progress claimed as saved.
TEST(Program, AProfileThatCannotBeWrittenIsSaidOnceAndTheLineClaimsNothingKept) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"a folder where the file should be",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p / "preferences.db");
             std::filesystem::create_directory(p / "preferences.db");
         }},
        // Root writes into read-only folders all the same: there this case proves nothing more.
        {"a read-only folder", [](const std::filesystem::path& p) {
             std::filesystem::permissions(p, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "a read-only folder" && geteuid() == 0) continue;
        engine::test::TempFolder temp;
        const std::filesystem::path profile = temp.Path() / "profile";
        ASSERT_EQ(RunGame("--headless --frames 1", std::string(RUSHFIRE_SOURCE_DIR) + "/assets", profile.string()).exitCode, 0);
        c.spoil(profile);
        const std::string said =
            "rushfire: the profile folder '" + profile.string() + "' cannot be written: this run's progress is not kept";
        for (const char* run : {"--headless --stage 1.1 --bot", "--headless --bot"}) {
            RunResult r = RunGame(run, std::string(RUSHFIRE_SOURCE_DIR) + "/assets", profile.string());
            EXPECT_EQ(r.exitCode, 0) << run << "\n" << r.output;
            const size_t at = r.output.find(said);
            EXPECT_NE(at, std::string::npos) << run << "\n" << r.output;
            EXPECT_EQ(r.output.find(said, at + 1), std::string::npos) << "said once\n" << r.output;
            EXPECT_NE(r.output.find("\"saved\":false"), std::string::npos) << run << "\n" << r.output;
            EXPECT_EQ(r.output.find("\"progressSaved\":true"), std::string::npos) << run << "\n" << r.output;
        }
        std::filesystem::permissions(profile, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }
}

// Without a display nobody could press anything: the built-in player plays the stage, and the
// first line says so and how to play in a window. Asked for headless, the run is the player's.
TEST(Program, WithoutADisplayTheBuiltInPlayerPlaysTheNextStageAndSaysSoFirst) {
    RunResult r = RunGame("");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("No display: the built-in player plays stage 1.1 headless. To play yourself, run ./play "
                             "on a desktop, or under a virtual display: xvfb-run ./play\n",
                             0),
              0u)
        << r.output;
    EXPECT_NE(r.output.find("\"result\":\"win\""), std::string::npos) << r.output;
    RunResult asked = RunGame("--headless --frames 30");
    EXPECT_EQ(asked.output.find("No display"), std::string::npos) << asked.output;
    EXPECT_NE(asked.output.find("\"result\":\"timeout\""), std::string::npos) << asked.output;
}

// A broken table stops the start with a message naming the file; nothing is written over.
TEST(Program, BrokenDataFileIsReportedAtStartUp) {
    std::string assets = TempPath("assets");
    ASSERT_EQ(std::system(("cp -r '" + std::string(RUSHFIRE_SOURCE_DIR) + "/assets' '" + assets + "'").c_str()), 0);
    {
        std::ofstream broken(assets + "/JSON/Static Data/static_gun_data.json");
        broken << "{\"0\": {\"id\": ";
    }
    RunResult r = RunGame("--headless --frames 10", assets);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("static_gun_data.json"), std::string::npos) << r.output;
    std::system(("rm -rf '" + assets + "'").c_str());
}

// Each planted content fault is logged naming the file and the JSON path, and the program ends
// by itself (a refused stage, or one played without what was refused), never by a crash.
TEST(Program, EachPlantedContentFaultIsLoggedAndTheProgramEndsByItself) {
    using Json = nlohmann::ordered_json;
    const std::string source = std::string(RUSHFIRE_SOURCE_DIR) + "/assets";
    auto edit = [](const std::string& file, const std::function<void(Json&)>& change) {
        std::ifstream in(file);
        Json j = Json::parse(in);
        change(j);
        std::ofstream(file) << j.dump(1);
    };
    auto firstGround = [](Json& map) -> Json& {
        for (Json& layer : map["layers"])
            for (Json& o : layer.value("objects", Json::array()).empty() ? layer["layers"] : layer["objects"])
                if (o.value("type", "") == "Ground") return o;
        throw std::runtime_error("no Ground object");
    };
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> plant;
        const char* logged;
    } cases[] = {
        {"a huge width", "Map/1.1.tmj",
         [&](const std::string& f) { edit(f, [&](Json& m) { firstGround(m)["width"] = 1e308; }); },
         "/width: number 1e+308 is out of range"},
        {"an empty map", "Map/1.1.tmj", [](const std::string& f) { std::ofstream{f}; },
         "Map/1.1.tmj: parse error at line 1, column 1"},
        {"a deleted object y", "Map/1.1.tmj",
         [&](const std::string& f) { edit(f, [&](Json& m) { firstGround(m).erase("y"); }); }, ": missing member 'y'"},
        {"an enemy template nested deep", "Enemy/enemy_rifle.json",
         [&](const std::string& f) { std::ofstream(f) << "{\"children\": " << deep << "}"; },
         "Enemy/enemy_rifle.json: nested deeper than 256 levels"},
        {"a pack id past int", "JSON/Map Enemy Data/1.1.json",
         [&](const std::string& f) { edit(f, [](Json& d) { d["enemyData"][0]["packId"] = 1e38; }); },
         "JSON/Map Enemy Data/1.1.json: /enemyData/0/packId: number 1e+38 is out of range"},
        {"a deleted zone id", "JSON/Map Enemy Data/1.1.json",
         [&](const std::string& f) { edit(f, [](Json& d) { d["enemyData"][0].erase("zoneId"); }); },
         "JSON/Map Enemy Data/1.1.json: /enemyData/0: missing member \"zoneId\""},
        {"a negative speed", "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv1.json",
         [&](const std::string& f) { edit(f, [](Json& s) { s["_moveSpeed"] = -2; }); },
         "enemy_rifle_lv1.json: /_moveSpeed: must not be below 0"},
        {"a deleted pass phrase", "config.json",
         [&](const std::string& f) { edit(f, [](Json& c) { c.erase("profilePassPhrase"); }); },
         "/profilePassPhrase: missing member \"profilePassPhrase\""},
    };
    std::string assets = TempPath("planted");
    ASSERT_EQ(std::system(("cp -r '" + source + "' '" + assets + "'").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = assets + "/" + c.file;
        c.plant(file);
        RunResult r = RunGame("--headless --stage 1.1 --frames 120", assets);
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit " << r.exitCode << "\n" << r.output;
        EXPECT_NE(r.output.find(c.logged), std::string::npos) << r.output;
        std::filesystem::copy_file(source + "/" + c.file, file, std::filesystem::copy_options::overwrite_existing);
    }
    std::system(("rm -rf '" + assets + "'").c_str());
}

TEST(Program, BadCommandLinesAreRefusedWithTheirReason) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    for (const Case& c : {Case{"--frobnicate", "--frobnicate"}, Case{"--frames", "--frames"},
                          Case{"--frames many", "many"}, Case{"--frames -3", "--frames"},
                          Case{"--demo nowhere", "nowhere"}, Case{"--screenshot-frame 3", "--screenshot"},
                          Case{"--replay /nonexistent/run.rec", "/nonexistent/run.rec"},
                          Case{"--screenshot shot.jpg", "shot.jpg"},
                          Case{"--replay-any-content", "--replay-any-content needs --replay"}}) {
        RunResult r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
}

// A picture asked for and not written fails the run with status 1 in every kind of run: a folder
// that is not there (it is not made), a frame the run never reaches (the last frame is no stand-in).
TEST(Program, AScreenshotThatCannotBeWrittenFailsTheRun) {
    engine::test::TempFolder temp;
    const std::string missing = (temp.Path() / "nowhere" / "shot.png").string();
    const std::string late = (temp.Path() / "late.png").string();
    struct Case {
        std::string args;
        std::string mentions;
    };
    const Case cases[] = {
        {"--headless --demo sandbox --frames 10 --screenshot '" + missing + "'", "no folder"},
        {"--headless --stage 1.1 --frames 10 --screenshot '" + missing + "'", "no folder"},
        {"--headless --title --frames 10 --screenshot '" + missing + "'", "no folder"},
        {"--headless --bot --frames 10 --screenshot '" + missing + "'", "no folder"},
        {"--headless --demo sandbox --frames 10 --screenshot '" + late + "' --screenshot-frame 50", "never drawn"},
        {"--headless --stage 1.1 --frames 10 --screenshot '" + late + "' --screenshot-frame 50", "never drawn"},
        {"--headless --title --frames 10 --screenshot '" + late + "' --screenshot-frame 50", "never drawn"},
        {"--headless --bot --frames 10 --screenshot '" + late + "' --screenshot-frame 50", "never drawn"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("could not be written"), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "nowhere"));
    EXPECT_FALSE(std::filesystem::exists(late));
}

// --help gives the limits a run really has.
TEST(Program, HelpTellsTheFrameLimitOfAStageRun) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("a stage run stops at 18000"), std::string::npos) << r.output;
}

// The sandbox shows every engine facility; its picture at frame 120 is a stored image.
TEST(Program, SandboxDemoMatchesItsStoredPicture) {
    std::string shot = TempPath("sandbox.png");
    RunResult r = RunGame("--headless --demo sandbox --frames 120 --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Image actual;
    ASSERT_TRUE(engine::LoadPng(shot, actual));
    std::string why;
    EXPECT_TRUE(engine::MatchesReference(actual, std::string(RUSHFIRE_SOURCE_DIR) + "/tests/fixtures/e2e/sandbox.png",
                                         24, 0.01, &why))
        << why;
    std::remove(shot.c_str());
}

TEST(Program, ReplayOfARecordedRunDrawsTheSameFrame) {
    std::string rec = TempPath("run.rec"), a = TempPath("a.png"), b = TempPath("b.png");
    RunResult first =
        RunGame("--headless --demo sandbox --frames 90 --seed 7 --record '" + rec + "' --screenshot '" + a + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    RunResult again = RunGame("--headless --demo sandbox --replay '" + rec + "' --screenshot '" + b + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    engine::Image ia, ib;
    ASSERT_TRUE(engine::LoadPng(a, ia));
    ASSERT_TRUE(engine::LoadPng(b, ib));
    engine::ImageDiff diff = engine::CompareImages(ia, ib, 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differingPixels, 0);
    for (const auto& f : {rec, a, b}) std::remove(f.c_str());
}

// Every file of a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out[std::filesystem::relative(e.path(), folder).string()] = ss.str();
    }
    return out;
}

// A replay plays on a throw-away copy of the profile: the run it repeats pays nothing into the
// real profile again, and no file of it changes.
TEST(Program, AReplayLeavesTheRealProfileAsItWas) {
    engine::test::TempFolder profile;
    const std::string rec = TempPath("won.rec");
    RunResult won = RunGame("--headless --stage 1.1 --bot --record '" + rec + "'",
                            std::string(RUSHFIRE_SOURCE_DIR) + "/assets", profile.Path().string());
    ASSERT_EQ(won.exitCode, 0) << won.output;
    ASSERT_NE(won.output.find("\"result\":\"win\""), std::string::npos) << won.output;
    const auto before = FolderContents(profile.Path());
    ASSERT_FALSE(before.empty());

    RunResult replayed = RunGame("--headless --stage 1.1 --bot --replay '" + rec + "'",
                                 std::string(RUSHFIRE_SOURCE_DIR) + "/assets", profile.Path().string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(FolderContents(profile.Path()), before) << replayed.output;
    std::remove(rec.c_str());
}

}  // namespace

namespace {
// The survival run's result line in the output, parsed; null when there is none.
nlohmann::ordered_json SurvivalLine(const std::string& out) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("{\"result\":", 0) == 0 && line.find("\"arena\":") != std::string::npos)
            return nlohmann::ordered_json::parse(line, nullptr, false);
    return nullptr;
}
}  // namespace

// The built-in player plays arena 1 until the soldier dies: the line says so, and the coins paid
// are the score; a run stopped by its frame limit pays nothing. The same seed gives the same line,
// and a recording of the run replays to it.
TEST(Program, ASurvivalRunPrintsItsResultLine) {
    engine::test::TempFolder temp;
    const std::string record = (temp.Path() / "survival.rec").string();
    RunResult shortRun = RunGame("--headless --survival --arena 1 --bot --frames 600 --seed 3 --record '" + record + "'");
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.output;
    const auto timeout = SurvivalLine(shortRun.output);
    ASSERT_TRUE(timeout.is_object()) << shortRun.output;
    EXPECT_EQ(timeout["result"], "timeout");
    EXPECT_EQ(timeout["arena"], 1);
    EXPECT_EQ(timeout["tournament"], false);
    EXPECT_EQ(timeout["seed"], 3);
    EXPECT_EQ(timeout["frames"], 600);
    EXPECT_EQ(timeout["wave"], 1);  // three seconds of countdown, then wave 1
    EXPECT_EQ(timeout["waves"], 0);
    EXPECT_EQ(timeout["coinsPaid"], 0);
    for (const char* key : {"score", "kills", "seasonScore"}) EXPECT_TRUE(timeout[key].is_number_integer()) << key;

    RunResult replay = RunGame("--headless --replay '" + record + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(SurvivalLine(replay.output), timeout) << replay.output;
    RunResult otherArena = RunGame("--headless --replay '" + record + "' --arena 2");
    EXPECT_EQ(otherArena.exitCode, 2) << otherArena.output;
    EXPECT_NE(otherArena.output.find("recorded with --arena 1"), std::string::npos) << otherArena.output;

    RunResult toDeath = RunGame("--headless --survival --arena 1 --bot --frames 30000");
    ASSERT_EQ(toDeath.exitCode, 0) << toDeath.output;
    const auto dead = SurvivalLine(toDeath.output);
    ASSERT_TRUE(dead.is_object()) << toDeath.output;
    EXPECT_EQ(dead["result"], "dead");
    EXPECT_GE(dead["waves"].get<int>(), 1);
    EXPECT_GE(dead["wave"].get<int>(), dead["waves"].get<int>());
    EXPECT_GT(dead["score"].get<int>(), 0);
    EXPECT_EQ(dead["coinsPaid"], dead["score"]);
    EXPECT_EQ(dead["seasonScore"], 0);  // a plain survival run leaves the season alone
    EXPECT_LT(dead["frames"].get<int>(), 30000);
}

TEST(Program, TheSurvivalRunsFlagsAreChecked) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    for (const Case& c : {Case{"--survival --arena 4", "arena (1, 2, 3), got '4'"},
                          Case{"--survival --arena x", "arena (1, 2, 3), got 'x'"},
                          Case{"--arena 1", "--arena needs --survival"},
                          Case{"--tournament", "--tournament needs --survival"},
                          Case{"--survival --stage 1.1", "--survival cannot be used with --stage"},
                          Case{"--survival --demo sandbox", "--survival cannot be used with --stage, --demo"},
                          Case{"--survival --bot --stages 2", "--stages needs --bot without --stage"},
                          Case{"--survival --difficulty hard", "--difficulty needs --stage"}}) {
        RunResult r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
    // A tournament run is entered as the menu enters one: a new player, who has not passed
    // stage 1.3, is told so and no run starts.
    RunResult notOpen = RunGame("--headless --survival --tournament --arena 1 --bot --frames 60");
    EXPECT_EQ(notOpen.exitCode, 1) << notOpen.output;
    EXPECT_NE(notOpen.output.find("the tournament opens once stage 1.3 is passed on Normal"), std::string::npos)
        << notOpen.output;
    EXPECT_FALSE(SurvivalLine(notOpen.output).is_object()) << notOpen.output;
}
