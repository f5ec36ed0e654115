// Stage id arithmetic, stars and campaign progress.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/MapUtils.h"

namespace {

using namespace game;

// Checks the stage id arithmetic, the star counts and the campaign progress worked out by
// MapUtils. Every test starts from the same list of ids, set before it and emptied after it,
// because the list is set through a static call and would otherwise carry over to later tests.
// Progress is an object the test owns and passes in, so wins recorded in one test do not reach
// another.
class MapUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three maps of 8, 8 and 4 stages; "11.1" must not count for map 1.
        std::vector<std::string> ids;
        for (int m = 1; m <= 3; ++m)
            for (int s = 1; s <= (m == 3 ? 4 : 8); ++s) ids.push_back(MapUtils::MakeStageId(m, s));
        // This id also begins with 1 and contains "1.1", so matching on loose text would count it
        // for map 1.
        ids.push_back("11.1");
        MapUtils::SetStageIds(ids);
    }
    void TearDown() override { MapUtils::SetStageIds({}); }
};

// Past a map's last stage the walk goes on at stage 1 of the next map, 1.8 to 2.1; 3.4 has nowhere
// to go and returns itself.
TEST_F(MapUtilsTest, NextStageWalksMapsAndStopsAtTheLastStageOfTheLastMap) {
    struct Case {
        const char* stage;
        const char* next;
        bool lastInMap;
    } cases[] = {
        {"1.1", "1.2", false}, {"1.7", "1.8", false}, {"1.8", "2.1", true},
        {"2.8", "3.1", true},  {"3.3", "3.4", false}, {"3.4", "3.4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageData next = MapUtils::GetNextStage({c.stage, Difficulty::Hard});
        EXPECT_EQ(next.id, c.next);
        EXPECT_EQ(next.difficulty, Difficulty::Hard);
        EXPECT_EQ(MapUtils::IsLastStageInMap(c.stage), c.lastInMap);
    }
    EXPECT_EQ(MapUtils::GetNumberOfStage(MapType::Map_1_Desert), 8);
    EXPECT_EQ(MapUtils::GetMapType("2.4"), MapType::Map_2_Lab);
    EXPECT_TRUE(MapUtils::IsLastMap(MapType::Map_3_Jungle));
    EXPECT_FALSE(MapUtils::IsLastMap(MapType::Map_2_Lab));
    EXPECT_TRUE(MapUtils::IsLastDifficulty(Difficulty::Crazy));
    EXPECT_EQ(MapUtils::GetMapPrefab("1.3"), "Map/1.3");
}

TEST_F(MapUtilsTest, MalformedStageIdsAreRefusedWithALog) {
    engine::LogCapture log;
    for (const char* bad : {"", "1", "1.", ".2", "a.b", "1.2.3", "1.2x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MapUtils::ParseStageId(bad).has_value());
        // A bad id comes back as it was given instead of turning into another stage.
        EXPECT_EQ(MapUtils::GetNextStage({bad, Difficulty::Normal}).id, bad);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid stage id"));
}

TEST_F(MapUtilsTest, StarsProgressAndPlayableDifficulty) {
    StageProgress p;
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(p), "1.1");
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty(p, "1.1"), Difficulty::Normal);

    // The result tells whether the progress changed, so a repeated win can be told from a new one.
    EXPECT_TRUE(MapUtils::UnlockCampaignProgress(p, {"1.1", Difficulty::Normal}));
    EXPECT_FALSE(MapUtils::UnlockCampaignProgress(p, {"1.1", Difficulty::Normal}));  // already won: no change
    EXPECT_TRUE(MapUtils::UnlockCampaignProgress(p, {"1.1", Difficulty::Hard}));
    EXPECT_TRUE(MapUtils::UnlockCampaignProgress(p, {"1.8", Difficulty::Crazy}));
    EXPECT_TRUE(MapUtils::UnlockCampaignProgress(p, {"2.1", Difficulty::Normal}));
    ASSERT_EQ(p.size(), 3u);

    EXPECT_TRUE(MapUtils::IsStagePassed(p, "1.1", Difficulty::Hard));
    EXPECT_FALSE(MapUtils::IsStagePassed(p, "1.1", Difficulty::Crazy));
    EXPECT_FALSE(MapUtils::IsStagePassed(p, "1.2", Difficulty::Normal));
    EXPECT_EQ(MapUtils::GetNumberOfStar(p, "1.1"), 2);
    // Stars count the difficulties won on each stage: two on 1.1 and one on 1.8, where only Crazy
    // was won.
    EXPECT_EQ(MapUtils::GetNumberOfStar(p, MapType::Map_1_Desert), 3);
    EXPECT_EQ(MapUtils::GetNumberOfStar(p, MapType::Map_2_Lab), 1);
    // One above the hardest win: Hard was won, so Crazy opens.
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty(p, "1.1"), Difficulty::Crazy);
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty(p, "1.8"), Difficulty::Crazy);  // capped
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty(p, "2.1"), Difficulty::Hard);
    // The stage after the last one first won.
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(p), "2.2");
    StageProgress lastOfMap{{"1.8", {true, false, false}}};
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(lastOfMap), "2.1");
}

}  // namespace
