// The built-in player through the game's screens, as the game binary runs it with --bot and no
// --stage: from the title through the menus to three wins in a row on a fresh profile, the world
// map showing their stars, the same line for the same seed, the stage the map marks next, and
// the options that go with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramOutput.h"
#include "engine/storage/TempFolder.h"

namespace {

using e2e::ProgramRun;

ProgramRun RunProgram(const std::string& args, const std::string& profileDir) {
    return e2e::RunProgram(args, profileDir, "menurun");
}

// The text between the brackets or braces that follow "key": (empty when missing).
std::string Group(const std::string& line, const std::string& key, char open, char close) {
    const size_t at = line.find("\"" + key + "\":" + open);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 4;
    return line.substr(from, line.find(close, from) - from);
}

// The "stages" entries, one text each.
std::vector<std::string> StageEntries(const std::string& line) {
    std::vector<std::string> out;
    const size_t at = line.find("\"stages\":[");
    if (at == std::string::npos) return out;
    size_t from = at;
    const size_t end = line.find(']', at);
    while ((from = line.find('{', from)) != std::string::npos && from < end) {
        const size_t to = line.find('}', from);
        out.push_back(line.substr(from, to - from + 1));
        from = to;
    }
    return out;
}

std::string Text(const std::string& entry, const std::string& key) {
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = entry.find(tag);
    if (at == std::string::npos) return {};
    const size_t from = at + tag.size();
    return entry.substr(from, entry.find('"', from) - from);
}

long long Int(const std::string& entry, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = entry.find(tag);
    if (at == std::string::npos) return -1;
    return std::strtoll(entry.c_str() + at + tag.size(), nullptr, 10);
}

TEST(MenuRun, FromTheTitleThroughTheMenusTheBotWinsThreeStagesAndTheMapShowsTheirStars) {
    const engine::test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string profile = folder.Path().string();
    const ProgramRun r = RunProgram("--bot --stages 3", profile);
    ASSERT_EQ(r.exitCode, 0) << r.line << "\n" << r.err.substr(0, 2000);
    SCOPED_TRACE(r.line);
    EXPECT_EQ(Text(r.line, "result"), "done");
    // The title; at the main menu it spends what the fresh profile holds; the campaign button,
    // the map's marked stage, Play; Next opens the following stage's panel over the map, or Home
    // when there is something to buy first; Select stage after the last win goes back to the map.
    EXPECT_EQ(Group(r.line, "screens", '[', ']'),
              "\"Login\",\"Menu\",\"Shop\",\"Menu\",\"WorldMap\",\"StagePanel\",\"GamePlay\",\"Win\","
              "\"WorldMap\",\"StagePanel\",\"GamePlay\",\"Win\",\"Menu\",\"Shop\",\"Menu\","
              "\"WorldMap\",\"StagePanel\",\"GamePlay\",\"Win\",\"WorldMap\"");
    // What it bought, in the order of its rule: the equipped rifle, then the soldier, then a
    // skill with the point the soldier's level brought.
    EXPECT_EQ(Group(r.line, "bought", '[', ']'),
              "{\"panel\":\"Weapons\",\"button\":\"Upgrade\",\"id\":0,\"price\":400},"
              "{\"panel\":\"Weapons\",\"button\":\"Upgrade\",\"id\":0,\"price\":580},"
              "{\"panel\":\"Soldier\",\"button\":\"Upgrade\",\"id\":0,\"price\":500},"
              "{\"panel\":\"SkillTree\",\"button\":\"Train\",\"id\":0,\"price\":1}");
    const std::vector<std::string> stages = StageEntries(r.line);
    ASSERT_EQ(stages.size(), 3u);
    std::string expectedStars;
    for (int i = 0; i < 3; ++i) {
        const std::string id = "1." + std::to_string(i + 1);
        SCOPED_TRACE(stages[i]);
        EXPECT_EQ(Text(stages[i], "stage"), id);
        EXPECT_EQ(Text(stages[i], "difficulty"), "normal");
        EXPECT_EQ(Text(stages[i], "result"), "win");
        EXPECT_GE(Int(stages[i], "stars"), 1);
        expectedStars += (i > 0 ? "," : "") + std::string("\"") + id + "\":" + std::to_string(Int(stages[i], "stars"));
    }
    // The world map at the end shows on each stage button the stars its win screen gave.
    EXPECT_EQ(Group(r.line, "mapStars", '{', '}'), expectedStars);

    // The profile kept them: a look at 1.1 finds its star and the progress at 1.4.
    const ProgramRun look = RunProgram("--stage 1.1 --frames 2", profile);
    ASSERT_EQ(look.exitCode, 0) << look.err.substr(0, 2000);
    EXPECT_EQ(Int(look.line, "stars"), Int(stages[0], "stars")) << look.line;
    EXPECT_EQ(Text(look.line, "progressStage"), "1.4") << look.line;

    // A second run on that profile plays the stage the map marks next.
    const ProgramRun next = RunProgram("--bot", profile);
    SCOPED_TRACE(next.line);
    const std::vector<std::string> nextStages = StageEntries(next.line);
    ASSERT_EQ(nextStages.size(), 1u);
    EXPECT_EQ(Text(nextStages[0], "stage"), "1.4");
    EXPECT_EQ(Group(next.line, "screens", '[', ']').rfind("\"Login\",\"Menu\",", 0), 0u);
    EXPECT_NE(Group(next.line, "screens", '[', ']').find("\"WorldMap\",\"StagePanel\",\"GamePlay\""),
              std::string::npos);
}

TEST(MenuRun, SameSeedSameLineOnAFreshProfile) {
    std::string lines[2];
    for (std::string& line : lines) {
        const engine::test::TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        const ProgramRun r = RunProgram("--bot --stages 2 --seed 5", folder.Path().string());
        ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
        line = r.line;
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find("\"seed\":5"), std::string::npos) << lines[0];
}

TEST(MenuRun, ItsOptionsAreCheckedBeforeAnythingRuns) {
    const engine::test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--stages 2", "option --stages needs --bot without --stage"},
        {"--stage 1.1 --bot --stages 2", "option --stages needs --bot without --stage"},
        {"--stage 1.1 --no-spending", "option --no-spending needs --bot"},
        {"--bot --stages 0", "option --stages expects a number of 1 or more"},
        {"--bot --demo sandbox", "option --bot without --stage cannot be used with --demo"},
        {"--difficulty hard", "option --difficulty needs --stage"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = RunProgram(c.args, folder.Path().string());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.line.empty()) << c.args;
    }
}

}  // namespace
