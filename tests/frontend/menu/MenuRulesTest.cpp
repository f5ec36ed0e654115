// The menu's decisions on their own: the back key's order, the stage button's look, the stage
// panel's locks and ticks, which rewards it lists, the box thresholds and the stage after a run.
#include <gtest/gtest.h>

#include "frontend/menu/MenuRules.h"
#include "profile/static/StaticCampaignStageData.h"

namespace game {
namespace {

// The braces fill MenuBackState by position: tutorial, dialog, stage panel, scene, then settings
// and waiting. Rows that stop early leave the last two at their defaults, so a field inserted in
// the middle would shift what the rows mean.
TEST(MenuBack, FirstOpenThingCloses) {
    struct Case {
        const char* what;
        MenuBackState state;
        MenuBackAction expected;
    };
    const Case cases[] = {
        {"tutorial on the main panel", {true, false, false, SceneMenu::Main}, MenuBackAction::Ignore},
        {"tutorial over a dialog", {true, true, true, SceneMenu::Campaign}, MenuBackAction::Ignore},
        {"dialog over the stage panel", {false, true, true, SceneMenu::Campaign}, MenuBackAction::HideDialog},
        {"dialog on the main panel", {false, true, false, SceneMenu::Main}, MenuBackAction::HideDialog},
        {"stage panel", {false, false, true, SceneMenu::Campaign}, MenuBackAction::CloseStagePanel},
        {"world map", {false, false, false, SceneMenu::Campaign}, MenuBackAction::CloseWorldMap},
        {"main panel", {false, false, false, SceneMenu::Main}, MenuBackAction::AskExit},
        {"skill tree", {false, false, false, SceneMenu::SkillTree}, MenuBackAction::CloseSkillTree},
        {"soldier panel", {false, false, false, SceneMenu::Soldier}, MenuBackAction::ClosePanel},
        {"tournament", {false, false, false, SceneMenu::Tournament}, MenuBackAction::ClosePanel},
        {"dialog over the tournament", {false, true, false, SceneMenu::Tournament}, MenuBackAction::HideDialog},
        {"waiting for the tournament's answer", {false, false, false, SceneMenu::Tournament, false, true},
         MenuBackAction::Ignore},
        {"waiting on the main panel", {false, false, false, SceneMenu::Main, false, true}, MenuBackAction::Ignore},
        {"dialog over the skill tree", {false, true, false, SceneMenu::SkillTree}, MenuBackAction::HideDialog},
        {"settings over the main panel", {false, false, false, SceneMenu::Main, true}, MenuBackAction::CloseSettings},
        {"settings over the stage panel", {false, false, true, SceneMenu::Campaign, true}, MenuBackAction::CloseSettings},
        {"dialog over the settings", {false, true, false, SceneMenu::Main, true}, MenuBackAction::HideDialog},
        {"tutorial over the settings", {true, false, false, SceneMenu::Main, true}, MenuBackAction::Ignore},
    };
    // Rows that set several flags pin the precedence: tutorial, dialog, settings, stage panel, and
    // last the scene itself. With {false, false, true, Campaign, true} the settings close and the
    // stage panel stays; without the final true the stage panel closes instead.
    for (const Case& c : cases) EXPECT_EQ(DecideBack(c.state), c.expected) << c.what;
}

// Lets a test write progress as nested braces, a stage id with its Normal, Hard and Crazy flags
// per entry.
StageProgress Progress(std::initializer_list<StageProgressEntry> entries) {
    return StageProgress(entries);
}

// The stage list is set through static calls, so it outlives the fixture object. SetUp installs
// two short maps, eight stages and two, and TearDown empties the list so that later tests in the
// process do not inherit it.
class MenuStageRules : public ::testing::Test {
protected:
    void SetUp() override {
        MapUtils::SetStageIds({"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "2.1", "2.2"});
    }
    void TearDown() override { MapUtils::SetStageIds({}); }
};

// Stars count the passed difficulties, but only when Normal is among them: {false, true, true} has
// two passes and still gives 0 stars and a locked look, while {true, false, true} gives 2.
TEST_F(MenuStageRules, StarsOnlyOnceNormalIsPassed) {
    struct Case {
        const char* what;
        std::array<bool, 3> passed;
        int stars;
        bool locked;
    };
    const Case cases[] = {
        {"never played", {false, false, false}, 0, true},
        {"hard only", {false, true, false}, 0, true},
        {"hard and crazy, not normal", {false, true, true}, 0, true},
        {"normal", {true, false, false}, 1, false},
        {"normal and crazy", {true, false, true}, 2, false},
        {"all three", {true, true, true}, 3, false},
    };
    for (const Case& c : cases) {
        // 1.2 is passed so the stage the player is up to is 1.3, never the one looked at.
        StageProgress p = Progress({{"1.1", c.passed}, {"1.2", {true, false, false}}});
        // The last argument says that the stage's map exists, so playable depends on the passes
        // alone here.
        StageButtonLook look = LookOfStage(p, "1.1", true);
        EXPECT_EQ(look.litStars, c.stars) << c.what;
        EXPECT_EQ(look.locked, c.locked) << c.what;
        EXPECT_FALSE(look.focus) << c.what;
        EXPECT_EQ(look.playable, !c.locked) << c.what;
    }
}

// Locked and playable are separate answers. With only 1.1 passed, 1.2 still looks locked, having
// no Normal pass of its own, yet it can be entered because it is next; 1.3 cannot, even with its
// map.
TEST_F(MenuStageRules, TheStagePlayerIsUpToIsFocusedAndPlayableOnlyWithItsMap) {
    StageProgress p = Progress({{"1.1", {true, false, false}}});
    StageButtonLook next = LookOfStage(p, "1.2", true);
    EXPECT_TRUE(next.focus);
    EXPECT_TRUE(next.locked);
    EXPECT_TRUE(next.playable);
    EXPECT_EQ(next.litStars, 0);
    EXPECT_FALSE(LookOfStage(p, "1.2", false).playable);
    EXPECT_FALSE(LookOfStage(p, "1.3", true).playable);
    EXPECT_TRUE(LookOfStage({}, "1.1", true).focus);
}

// Passing one difficulty opens the next: {true, false, false} makes Hard the highest playable, so
// the locks are {false, false, true}. Crazy is the ceiling, so two passes and three give the same
// locks and differ only in ticks and stars.
TEST_F(MenuStageRules, StagePanelLocksAboveTheHighestPlayableAndTicksWhatWasPassed) {
    struct Case {
        std::array<bool, 3> passed;
        Difficulty highest;
        std::array<bool, 3> locks;
        int stars;
    };
    const Case cases[] = {
        {{false, false, false}, Difficulty::Normal, {false, true, true}, 0},
        {{true, false, false}, Difficulty::Hard, {false, false, true}, 1},
        {{true, true, false}, Difficulty::Crazy, {false, false, false}, 2},
        {{true, true, true}, Difficulty::Crazy, {false, false, false}, 3},
    };
    for (const Case& c : cases) {
        StagePanelState s = PanelOfStage(Progress({{"1.4", c.passed}}), "1.4");
        EXPECT_EQ(s.highestPlayable, c.highest);
        EXPECT_EQ(s.locks, c.locks);
        EXPECT_EQ(s.ticks, c.passed);
        EXPECT_EQ(s.stars, c.stars);
    }
}

TEST(MenuStageRewards, RepeatRewardsOncePassedElseFirstTimeRewards) {
    StaticCampaignStageTable table;
    StaticCampaignStageData row;
    row.stageNameId = "1.1";
    row.firstTimeRewards[Difficulty::Normal] = {{RewardType::Gem, 5}};
    row.firstTimeRewards[Difficulty::Hard] = {{RewardType::Gem, 10}};
    // Coin comes first on purpose: the checks below read only the first entry of the list.
    row.rewards[Difficulty::Normal] = {{RewardType::Coin, 100}, {RewardType::Exp, 20}};
    row.rewards[Difficulty::Hard] = {{RewardType::Coin, 300}};
    table.push_back(row);
    struct Case {
        Difficulty difficulty;
        bool passed;
        RewardType type;
        int value;
    };
    const Case cases[] = {
        {Difficulty::Normal, false, RewardType::Gem, 5},
        {Difficulty::Normal, true, RewardType::Coin, 100},
        {Difficulty::Hard, false, RewardType::Gem, 10},
        {Difficulty::Hard, true, RewardType::Coin, 300},
    };
    for (const Case& c : cases) {
        RewardList shown = StageRewardsShown(table, "1.1", c.difficulty, c.passed);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].type, c.type);
        EXPECT_EQ(shown[0].value, c.value);
    }
    // The row has no Crazy rewards and the table has no stage 9.9; both give an empty list.
    EXPECT_TRUE(StageRewardsShown(table, "1.1", Difficulty::Crazy, true).empty());
    EXPECT_TRUE(StageRewardsShown(table, "9.9", Difficulty::Normal, false).empty());
}

TEST(MenuBoxes, ThresholdsShareTheMapsStars) {
    // Boxes count from 0 and split the stars evenly: box i of n needs 24 * (i + 1) / n, so box 1
    // of 3 needs 16.
    EXPECT_EQ(BoxStarThreshold(24, 0, 3), 8);
    EXPECT_EQ(BoxStarThreshold(24, 1, 3), 16);
    EXPECT_EQ(BoxStarThreshold(24, 2, 3), 24);
    // With no boxes the total comes back, so the count cannot simply be used as a divisor.
    EXPECT_EQ(BoxStarThreshold(24, 0, 0), 24);
}

TEST_F(MenuStageRules, AfterARunTheStageAfterThePlayedOneUnlessItIsOutOfReach) {
    // The player is up to 1.4 here, and the stage after the played one is returned as long as it
    // lies no further than that.
    StageProgress p = Progress({{"1.1", {true, true, false}}, {"1.2", {true, false, false}}, {"1.3", {true, false, false}}});
    EXPECT_EQ(StageAfterRun(p, "1.3"), "1.4");  // just won: the new stage
    EXPECT_EQ(StageAfterRun(p, "1.1"), "1.2");  // a replay: the stage after it, already open
    // A stage the player has not reached: the one the player is up to instead.
    EXPECT_EQ(StageAfterRun(Progress({{"1.1", {true, false, false}}}), "1.5"), "1.2");
    EXPECT_EQ(StageAfterRun(Progress({}), "1.5"), "1.1");
}

}  // namespace
}  // namespace game
