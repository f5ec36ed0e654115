// The campaign of map 1 as a player lives it through the game binary: the built-in player wins
// stages 1.1, 1.2 and 1.3 at Normal in order on one profile, and a fresh start of the program on
// that profile finds the stars, the progress and the coins those wins saved.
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

using e2e::ProgramRun;

ProgramRun RunProgram(const std::string& args, const std::string& profileDir) {
    return e2e::RunProgram(args, profileDir, "campaign");
}

// A whole-number or text field of the line (-1 or empty when missing).
long long Int(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return -1;
    return std::strtoll(line.c_str() + at + tag.size(), nullptr, 10);
}
std::string Text(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return {};
    const size_t from = at + tag.size();
    return line.substr(from, line.find('"', from) - from);
}


// A look at the profile without playing: the stage is set up, two frames run, nothing is paid.
ProgramRun Look(const std::string& stage, const std::string& profileDir) {
    return RunProgram("--stage " + stage + " --frames 2", profileDir);
}

TEST(CampaignRun, TheBotWinsMap1sFirstThreeStagesInOrderAndAFreshStartFindsWhatTheySaved) {
    const engine::test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string profile = folder.Path().string();
    const ProgramRun before = Look("1.1", profile);
    ASSERT_EQ(before.exitCode, 0) << before.err.substr(0, 2000);
    ASSERT_EQ(Text(before.line, "progressStage"), "1.1") << before.line;
    const long long startCoins = Int(before.line, "coinsOwned");
    ASSERT_GE(startCoins, 0) << before.line;

    long long paid = 0, coinsAfter = 0, gemsAfter = 0, spentCoins = 0;
    const char* const stages[] = {"1.1", "1.2", "1.3"};
    const char* const next[] = {"1.2", "1.3", "1.4"};
    for (int i = 0; i < 3; ++i) {
        const ProgramRun r = RunProgram(std::string("--stage ") + stages[i] + " --difficulty normal --bot --seed 1", profile);
        ASSERT_EQ(r.exitCode, 0) << stages[i] << "\n" << r.err.substr(0, 2000);
        SCOPED_TRACE(r.line);
        ASSERT_EQ(Text(r.line, "result"), "win");
        EXPECT_EQ(Int(r.line, "stars"), 1);
        EXPECT_NE(r.line.find("\"progressSaved\":true"), std::string::npos);
        // A first win pays the first-time rewards with the run's coins in their Coin entry.
        EXPECT_GT(Int(r.line, "coinsPaid"), 0);
        EXPECT_NE(r.line.find("{\"type\":\"Coin\",\"value\":" + std::to_string(Int(r.line, "coinsPaid")) + "}"),
                  std::string::npos);
        EXPECT_EQ(Text(r.line, "progressStage"), next[i]);
        paid += Int(r.line, "coinsPaid");
        // After the stage the built-in player spends at the main menu: what is left is what the
        // profile holds.
        ASSERT_FALSE(r.spent.empty()) << r.err.substr(0, 2000);
        EXPECT_EQ(r.spent.find("shoppingStuck"), std::string::npos) << r.spent;
        coinsAfter = Int(r.spent, "coin");
        gemsAfter = Int(r.spent, "gem");
        EXPECT_LE(coinsAfter, Int(r.line, "coinsOwned")) << r.spent;
        EXPECT_LE(gemsAfter, Int(r.line, "gemsOwned")) << r.spent;
        spentCoins += Int(r.line, "coinsOwned") - coinsAfter;
    }
    ASSERT_GE(gemsAfter, 0);
    // Rank rewards of the experience may add coins; the run's coins are never lost, and what
    // left was spent.
    EXPECT_GE(coinsAfter + spentCoins, startCoins + paid);
    EXPECT_GT(spentCoins, 0);

    // A fresh start of the program on the same profile.
    for (const char* stage : stages) {
        const ProgramRun look = Look(stage, profile);
        ASSERT_EQ(look.exitCode, 0) << look.err.substr(0, 2000);
        SCOPED_TRACE(look.line);
        EXPECT_EQ(Text(look.line, "result"), "timeout");
        EXPECT_EQ(Int(look.line, "stars"), 1);
        EXPECT_EQ(Text(look.line, "progressStage"), "1.4");
        EXPECT_EQ(Int(look.line, "coinsOwned"), coinsAfter);
        EXPECT_EQ(Int(look.line, "gemsOwned"), gemsAfter);
        EXPECT_EQ(Int(look.line, "coinsPaid"), 0);
    }

    // Winning 1.1 again pays the run's coins alone and changes no star.
    const ProgramRun again = RunProgram("--stage 1.1 --bot --no-spending --seed 1", profile);
    ASSERT_EQ(Text(again.line, "result"), "win") << again.line;
    EXPECT_EQ(again.line.find("\"type\":\"Gem\""), std::string::npos) << again.line;
    EXPECT_NE(again.line.find("\"progressSaved\":false"), std::string::npos) << again.line;
    EXPECT_EQ(Int(again.line, "stars"), 1) << again.line;
    EXPECT_EQ(Int(again.line, "coinsOwned"), coinsAfter + Int(again.line, "coinsPaid")) << again.line;
    EXPECT_TRUE(again.spent.empty()) << again.spent;
}

}  // namespace
