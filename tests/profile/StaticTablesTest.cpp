// The static tables on a small fixture: loading once, the gun order, stage lookups, ranks,
// leagues, gifts and the faults of broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDataLoader.h"
#include "profile/static/StatsAssets.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Loads the full set of fixture tables afresh for each test, so a test may empty or alter them
// without touching the next one.
class StaticTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(RUSHFIRE_PROFILE_FIXTURES);
        // The cache outlives a single test, so it is cleared here and again in TearDown. Otherwise
        // statistics read under another root could be served under this one.
        StatsAssets::ClearCache();
        data.ClearStaticTables();
        // A fatal failure in SetUp keeps the test body from running. The bodies rely on that,
        // since they dereference the tables without checking them first.
        ASSERT_TRUE(StaticDataLoader::LoadStaticData(data));
    }
    void TearDown() override {
        StatsAssets::ClearCache();
        engine::Resources::SetRoot(fs::path());
    }
    GameData data;
};

TEST_F(StaticTablesTest, LoadingAgainKeepsTheTablesAlreadyLoaded) {
    // Empties the table but leaves its optional set. Loading goes by whether a table is there, not
    // by whether it has records, so the second load must not fill it again.
    data.staticRankData->clear();
    data.rankNames->clear();
    ASSERT_TRUE(StaticDataLoader::LoadStaticData(data));
    EXPECT_TRUE(data.staticRankData->empty());
    EXPECT_TRUE(data.rankNames->empty());
}

TEST_F(StaticTablesTest, GunsIterateNormalThenSpecialByIndexKeepingFileOrderOnTies) {
    std::vector<int> ids;
    for (const auto& [id, gun] : *data.staticGunData) {
        ids.push_back(id);
        EXPECT_EQ(id, gun.id);
    }
    // Id 2 comes before id 1, so the order is not that of the ids. The ids from 100 up come after
    // the others.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 1, 100, 103}));
}

TEST_F(StaticTablesTest, EnemyLevelOfAStage) {
    // Stage 1.1 has a different level for each difficulty, 15, 17 and 20, so reading the wrong one
    // would show.
    const auto& levels = *data.campaignStageLevelData;
    struct Case {
        const char* stage;
        Difficulty difficulty;
        int level;
    };
    for (auto c :
         {Case{"9.9", Difficulty::Normal, 1}, Case{"9.9", Difficulty::Hard, 1}, Case{"9.9", Difficulty::Crazy, 1},
          Case{"1.1", Difficulty::Normal, 15}, Case{"1.1", Difficulty::Hard, 17}, Case{"1.1", Difficulty::Crazy, 20},
          Case{"1.2", Difficulty::Crazy, 10}})
        EXPECT_EQ(StaticCampaignStageTable::GetLevelEnemy(c.stage, c.difficulty, levels), c.level)
            << c.stage << " " << EnumName(c.difficulty);
}

TEST_F(StaticTablesTest, StageCoinsAndRewards) {
    const auto& stages = *data.staticCampaignStageData;
    // Every record of the stage counts, and only the coin entries of that difficulty.
    EXPECT_EQ(stages.GetCoinDrop("1.1", Difficulty::Normal), 127);
    EXPECT_EQ(stages.GetCoinDrop("1.1", Difficulty::Hard), 50);
    EXPECT_EQ(stages.GetCoinDrop("1.1", Difficulty::Crazy), 0);
    EXPECT_EQ(stages.GetCoinDrop("3.3", Difficulty::Normal), 0);
    // The last record of the stage gives the completion coins.
    EXPECT_EQ(stages.GetCoinCompleteStage("1.1", Difficulty::Hard), 21);
    EXPECT_EQ(stages.GetCoinCompleteStage("3.3", Difficulty::Hard), 0);
    // Opened just before the call with a difficulty outside the enumeration, so the count of one
    // error belongs to that call alone. The answer is still 0.
    engine::LogCapture log;
    EXPECT_EQ(stages.GetCoinCompleteStage("1.1", static_cast<Difficulty>(7)), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Absent, which callers must tell apart from an empty list of rewards.
    EXPECT_FALSE(stages.GetFirstTimeRewards("1.1", Difficulty::Normal).has_value());

    const auto& boxes = *data.staticCampaignBoxRewardData;
    ASSERT_TRUE(boxes.GetRewards(MapType::Map_1_Desert, 0).has_value());
    EXPECT_EQ(boxes.GetRewards(MapType::Map_1_Desert, 0)->at(0).value, 10);
    // An unknown map and an unknown box index both give an absent result, so callers test it
    // before reading rewards.
    EXPECT_FALSE(boxes.GetRewards(MapType::Map_2_Lab, 0).has_value());
    EXPECT_FALSE(boxes.GetRewards(MapType::Map_1_Desert, 5).has_value());
}

TEST_F(StaticTablesTest, RankByExperienceAndLeagueByScore) {
    const auto& ranks = *data.staticRankData;
    // A level begins exactly at its experience: 99 is still level 1 and 100 is level 2. Past the
    // last threshold the top level stays, and a negative amount falls back to level 1.
    for (auto [exp, level] :
         std::vector<std::pair<int, int>>{{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {1000000, 3}, {-5, 1}})
        EXPECT_EQ(ranks.GetLevelByExp(exp), level) << exp;
    EXPECT_EQ(ranks.GetExpOfLevel(3), 300);

    const auto& leagues = *data.staticTournamentRankData;
    // The same rule for scores: 499 is still Ducky and 500 is Bronze. The pairs on either side of
    // a threshold would catch a comparison that is off by one.
    for (auto [score, rank] : std::vector<std::pair<int, TournamentRank>>{{0, TournamentRank::Ducky},
                                                                          {499, TournamentRank::Ducky},
                                                                          {500, TournamentRank::Bronze},
                                                                          {1999, TournamentRank::Bronze},
                                                                          {2000, TournamentRank::Silver},
                                                                          {99999, TournamentRank::Silver}})
        EXPECT_EQ(leagues.GetCurrentRank(score), rank) << score;
}

TEST_F(StaticTablesTest, MissingKeysAnswerNeutralValuesWithTheirLogLines) {
    engine::LogCapture log;
    // Lookups that return a record answer null for an unknown key, while those that return a
    // number answer 0. Callers must test the pointer before using it.
    EXPECT_EQ(data.staticRankData->GetData(9), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetStaticRankData] Level invalid=9"));
    EXPECT_EQ(data.staticRankData->GetExpOfLevel(9), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetExpOfLevel] Level invalid=9"));
    EXPECT_EQ(data.staticGunData->GetData(55), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetStaticGunData] NULL: 55"));
    EXPECT_EQ(data.staticBoosterData->GetData(BoosterType::Critical), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetStaticBoosterData] NULL: Critical"));
    EXPECT_EQ(data.staticDevazSkillData->GetData(40), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetStaticDevazSkillData] Skill not found id=40"));
    EXPECT_EQ(data.staticTournamentRankData->GetData(6), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetStaticTournamentRankData] Rank index not found=6"));
    // The type has two milestones, at indexes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(data.staticAchievementData->GetMilestone(AchievementType::KILL_ENEMY, 2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[GetAchievementMilestone] Type=KILL_ENEMY, Invalid index=2, milestones count=2"));
    EXPECT_EQ(data.staticDailyQuestData->GetData(DailyQuestType::BUY_AMMO), nullptr);
    // This lookup logs at the Info level, unlike the others in this test, so a missing quest does
    // not count as an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[GetStaticQuestData] Type not found=BUY_AMMO"));
}

TEST_F(StaticTablesTest, BoostersKeepFileOrder) {
    ASSERT_EQ(data.staticBoosterData->size(), 2u);
    // Speed stands first because the file lists it first. The table is a sequence of pairs that is
    // searched by type, so its order can be relied on.
    EXPECT_EQ(data.staticBoosterData->at(0).first, BoosterType::Speed);
    // 0.4 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(data.staticBoosterData->GetData(BoosterType::Hp)->value, 0.4f);
}

TEST_F(StaticTablesTest, RankNamesAreUpperCase) {
    EXPECT_EQ(StaticRankTable::GetRankName(2, *data.rankNames), "PRIVATE");
    engine::LogCapture log;
    // An unknown rank gives an empty name and an error line, so a caller that displays the result
    // shows nothing.
    EXPECT_EQ(StaticRankTable::GetRankName(7, *data.rankNames), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetRankName] Rank name empty=7"));
}

TEST_F(StaticTablesTest, FreeGiftPastTheTableIsTheLastGift) {
    const auto& gifts = *data.staticFreeGiftData;
    EXPECT_EQ(gifts.GetRewards(1).at(0).type, RewardType::Coin);
    EXPECT_EQ(gifts.GetRewards(2).at(0).type, RewardType::Gem);
    engine::LogCapture log;
    // Times are counted from 1, and the fixture's second gift is its last. The fifth request is
    // therefore held at the second gift and logged, and a request for 0 is held at the first.
    EXPECT_EQ(gifts.GetRewards(5).at(0).type, RewardType::Gem);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid times get free gift=5"));
    EXPECT_EQ(gifts.GetRewards(0).at(0).type, RewardType::Coin);
    // With no gifts at all there is no last one to fall back on, so the result is an empty list.
    EXPECT_TRUE(StaticFreeGiftTable().GetRewards(1).empty());
}

TEST_F(StaticTablesTest, AchievementsSortByState) {
    StaticAchievementTable table;
    auto add = [&](AchievementType type) {
        StaticAchievementData d;
        d.type = type;
        // The types share the milestones 100 and 500, so the differences in order come from the
        // progress given below.
        d.milestones = {{100, {}}, {500, {}}};
        table.push_back(d);
    };
    add(AchievementType::WIN_STAGE);        // completed
    add(AchievementType::PLAY_STAGE);       // not ready
    add(AchievementType::KILL_ENEMY_TANK);  // ready
    add(AchievementType::KILL_ENEMY);       // no record: not ready
    // The first number picks the milestone that the second is measured against. With {1, 499} the
    // target is 500 and is missed by one, {1, 500} reaches it, and {2, 900} has no milestone left.
    // An empty record is measured against 100.
    table.SortByState([](AchievementType type) {
        switch (type) {
            case AchievementType::WIN_STAGE:
                return AchievementProgress{2, 900};
            case AchievementType::PLAY_STAGE:
                return AchievementProgress{1, 499};
            case AchievementType::KILL_ENEMY_TANK:
                return AchievementProgress{1, 500};
            default:
                return AchievementProgress{};
        }
    });
    std::vector<AchievementType> order;
    // Ready comes first, then not ready, then completed. KILL_ENEMY precedes PLAY_STAGE although
    // it was added later, so equal states do not keep the order in which they were added.
    for (const auto& d : table) order.push_back(d.type);
    EXPECT_EQ(order, (std::vector<AchievementType>{AchievementType::KILL_ENEMY_TANK, AchievementType::KILL_ENEMY,
                                                   AchievementType::PLAY_STAGE, AchievementType::WIN_STAGE}));
    // Sorting also stores the state in the records. The completed one has 900, well past its last
    // milestone, and still must not read as ready.
    EXPECT_TRUE(table[0].isReady);
    EXPECT_TRUE(table[3].isCompleted);
    EXPECT_FALSE(table[3].isReady);
}

// A copy of the fixture with one table replaced.
class BrokenTableTest : public ::testing::Test {
protected:
    // Works on a private copy of the fixture, named by process id, so that breaking or deleting a
    // file leaves the original alone.
    void SetUp() override {
        root = fs::temp_directory_path() / ("rushfire_profile_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(RUSHFIRE_PROFILE_FIXTURES, root, fs::copy_options::recursive);
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The resource root is moved away before the folder it names is deleted.
        engine::Resources::SetRoot(fs::path());
        fs::remove_all(root);
    }
    // Replaces the whole file. The stream closes at the end of the statement, so the text is on
    // disk before the loader reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    fs::path root;
};

TEST_F(BrokenTableTest, AFaultStopsLoadingAndNamesTheFileAndPath) {
    struct Case {
        const char* file;
        const char* text;
        // Where the fault is reported inside the file. A missing member is reported at the object
        // that lacks it, /1, a wrong type at the member itself, /0/exp, and text that ends too
        // early has an empty pointer.
        const char* pointer;
    };
    for (auto c : {Case{"JSON/Static Data/static_rank_data.json", R"([{"level":1,"exp":0},{"level":2}])", "/1"},
                   Case{"JSON/Static Data/static_rank_data.json", R"([{"level":1,"exp":"ten"}])", "/0/exp"},
                   Case{"JSON/Static Data/static_gun_data.json", R"({"0": {"id": 0, "statsPath": "a", )", ""},
                   Case{"JSON/Static Data/static_gun_data.json",
                        R"({"0": {"id": 0, "statsPath": "a", "upgradeInfo": [0], "otherWayObtain": {}}})",
                        "/0/otherWayObtain"}}) {
        fs::copy_file(fs::path(RUSHFIRE_PROFILE_FIXTURES) / c.file, root / c.file,
                      fs::copy_options::overwrite_existing);
        // The resources may still hold the file's text from the row before, so the cache is
        // dropped to make the loader read the broken version.
        engine::Resources::ClearCache();
        Write(c.file, c.text);
        // New for each row, because the loader skips tables that are already present and would
        // pass over the broken file.
        GameData data;
        engine::JsonError fault;
        engine::LogCapture log;
        EXPECT_FALSE(StaticDataLoader::LoadStaticData(data, &fault)) << c.text;
        EXPECT_EQ(fault.file, fs::path(c.file).string()) << c.text;
        EXPECT_EQ(fault.pointer, c.pointer) << c.text;
        // One error and no more: loading stops at the first fault and does not go on to report the
        // tables after it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // Tables before the broken one are loaded; the broken one and those after are not.
        EXPECT_FALSE(data.campaignStageLevelData.has_value());
        // Mends the file before the next row, which may break a different table and expects its
        // own fault to be the one found.
        fs::copy_file(fs::path(RUSHFIRE_PROFILE_FIXTURES) / c.file, root / c.file,
                      fs::copy_options::overwrite_existing);
    }
}

TEST_F(BrokenTableTest, AMissingTableStopsLoading) {
    fs::remove(root / "JSON/Mix/rank_name.json");
    GameData data;
    engine::LogCapture log;
    EXPECT_FALSE(StaticDataLoader::LoadStaticData(data));
    // The quest descriptions are loaded before the rank names, so they are present when the
    // missing file ends the loading. A failed load therefore leaves the data partly filled.
    EXPECT_TRUE(data.questDescriptions.has_value());
    EXPECT_FALSE(data.rankNames.has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
