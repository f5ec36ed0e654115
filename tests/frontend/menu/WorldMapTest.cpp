// The campaign world map and its stage panel: stage buttons' stars and locks, map pages and
// stars, the navigation a run's Next button leaves, difficulty locks and ticks, the rewards
// listed and Play.
#include "MenuWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/static/GameData.h"

namespace game::test {
namespace {

// Opens the world map over a prepared campaign progress and checks the stage buttons, the map
// pages, the stage panel and the start of a run. Tests record passed stages first and open the
// menu afterwards, since the map is laid out from the progress on opening. Which page and panel
// appear is decided by the HudNavigation values and the current stage, global state that the menu
// uses up when it opens. Widgets are found by path, with maps and stages numbered from 1, while
// the chooser's page index counts from 0.
class WorldMapTest : public MenuWorld {
protected:
    // The navigation value is set just before the menu opens, because opening clears it; each call
    // must set it again. The assertion leaves only this helper, so a test carries on after a
    // failure here.
    void OpenMap() {
        HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
        OpenMenu();
        ASSERT_EQ(menu->currentScene, SceneMenu::Campaign);
    }
    // Both numbers count from 1, so Stage(2, 1) is the button of stage 2.1.
    std::string Stage(int map, int stage) const {
        return engine::Format("MainMenu/PanelSelectStage/Maps/Map{0}/Stages/Stage{1}", {map, stage});
    }
    // A star is lit by its colour, so merely being visible is not enough. A missing or hidden star
    // counts as unlit, which means that a wrong path also gives 0.
    int LitStars(const std::string& button) const {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            auto* star = menu->canvas()->Find<engine::ui::Text>(button + "/Stars/Star" + std::to_string(i));
            if (star != nullptr && star->activeInHierarchy() && star->color == StageButton::kStarLit) ++lit;
        }
        return lit;
    }
    // A missing widget gives a marker text, so the comparison fails with a readable message
    // instead of following a null pointer.
    std::string TextAt(const std::string& path) const {
        auto* t = menu->canvas()->Find<engine::ui::Text>(path);
        return t != nullptr ? t->text() : "<missing>";
    }
};

TEST_F(WorldMapTest, StarsShowOnlyOnStagesPassedOnNormal) {
    Pass("1.1", {true, true, true});
    Pass("1.2", {true, false, false});
    Pass("1.3", {false, true, false});  // played on Hard only, never on Normal
    Pass("1.4", {true, false, true});
    OpenMap();
    struct Case {
        int stage;
        int stars;
        bool lock;
    };
    // A button has one star per difficulty passed, but only once Normal is among them: {true,
    // false, true} gives 2, while 1.3 on Hard alone gives 0 and stays locked, even with 1.4 passed
    // after it.
    const Case cases[] = {{1, 3, false}, {2, 1, false}, {3, 0, true}, {4, 2, false}, {6, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(LitStars(Stage(1, c.stage)), c.stars) << "1." << c.stage;
        EXPECT_EQ(Shown(Stage(1, c.stage) + "/Lock"), c.lock) << "1." << c.stage;
        EXPECT_EQ(TextAt(Stage(1, c.stage) + "/Label"), "1." + std::to_string(c.stage));
    }
    // The stage the player is up to carries the focus marker, and only it.
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(Shown(Stage(1, s) + "/Focus"), s == 5) << "1." << s;
    // The map's total counts passes on any difficulty, including the Hard pass on 1.3 that its
    // button does not show: 3 + 1 + 1 + 2 = 7. The maximum is 8 stages times 3.
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Stars/Current"), "7");
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Stars/Max"), "/24");
    EXPECT_EQ(menu->mapChooser.currentStar, 7);
    EXPECT_EQ(menu->mapChooser.maxStar, 24);
}

TEST_F(WorldMapTest, LockedStagesCannotBeOpenedAndOpenOnesOpenTheStagePanel) {
    Pass("1.1", {true, false, false});
    OpenMap();
    // Only the stage right after the last one passed is open. With 1.1 passed that is 1.2, so the
    // press on 1.3 is not taken and no panel appears.
    EXPECT_FALSE(Click(Stage(1, 3)));
    EXPECT_FALSE(Shown("StageInformation"));
    EXPECT_TRUE(Click(Stage(1, 2)));
    ASSERT_TRUE(Shown("StageInformation"));
    EXPECT_EQ(TextAt("StageInformation/Window/Title"), "STAGE 1.2");
    EXPECT_TRUE(Click("StageInformation/Window/BtnClose"));
    EXPECT_FALSE(Shown("StageInformation"));
}

TEST_F(WorldMapTest, PagesOfTheLaterMapsShowTheirStagesLocked) {
    OpenMap();
    EXPECT_EQ(menu->mapChooser.currentMapIndex, 0);
    EXPECT_FALSE(Shown("MainMenu/PanelSelectStage/BtnPrevious"));
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/MapName"), "STORM DESERT");
    const std::string names[] = {"STORM DESERT", "MUTANT LAB", "SILENT JUNGLE"};
    // The page counts from 1 as in the widget paths, the chooser's index from 0, hence page - 1
    // for both the index and the name.
    for (int page = 2; page <= 3; ++page) {
        ASSERT_TRUE(Click("MainMenu/PanelSelectStage/BtnNext"));
        EXPECT_EQ(menu->mapChooser.currentMapIndex, page - 1);
        EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/MapName"), names[page - 1]);
        EXPECT_TRUE(Shown(engine::Format("MainMenu/PanelSelectStage/Maps/Map{0}", {page})));
        EXPECT_FALSE(Shown(engine::Format("MainMenu/PanelSelectStage/Maps/Map{0}", {page - 1})));
        for (int s = 1; s <= 8; ++s) {
            EXPECT_TRUE(Shown(Stage(page, s) + "/Lock"));
            EXPECT_FALSE(Click(Stage(page, s)));
        }
        EXPECT_TRUE(Shown("MainMenu/PanelSelectStage/BtnPrevious"));
    }
    // The arrows disappear at the ends: no Previous on the first map and no Next on the third.
    EXPECT_FALSE(Shown("MainMenu/PanelSelectStage/BtnNext"));
    // The star boxes show their thresholds and are lit once reached.
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Boxes/Box1/Threshold"), "8");
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Boxes/Box3/Threshold"), "24");
    ASSERT_TRUE(Click("MainMenu/PanelSelectStage/BtnPrevious"));
    EXPECT_EQ(menu->mapChooser.currentMapIndex, 1);
}

TEST_F(WorldMapTest, TheMapOpensOnThePageOfTheStagePlayerIsUpTo) {
    // One Normal pass on each stage of map 1 gives it 8 stars and moves the player on to 2.1, so
    // the map opens on the second page, which has no stars yet.
    PassNormal(1, 8);
    OpenMap();
    EXPECT_EQ(menu->mapChooser.currentMapIndex, 1);
    EXPECT_TRUE(Shown(Stage(2, 1) + "/Focus"));
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Stars/Current"), "0");
    ASSERT_TRUE(Click("MainMenu/PanelSelectStage/BtnPrevious"));
    EXPECT_EQ(TextAt("MainMenu/PanelSelectStage/Stars/Current"), "8");
    // 8 stars just reach the first box's threshold of 8 and not the second's, so the two must
    // differ in colour.
    EXPECT_NE(menu->canvas()->Find<engine::ui::Image>("MainMenu/PanelSelectStage/Boxes/Box1")->color,
              menu->canvas()->Find<engine::ui::Image>("MainMenu/PanelSelectStage/Boxes/Box2")->color);
    EXPECT_NE(records().playerCampaignRewardProgress.find(MapType::Map_1_Desert),
              records().playerCampaignRewardProgress.end());
}

TEST_F(WorldMapTest, NextFromARunOpensTheFollowingStageOnce) {
    PassNormal(1, 3);
    HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    HudNavigation::mapChooser = WorldMapNavigation::NextStageFromGame;
    // The stage just played decides which panel opens: the one after 1.3 is 1.4.
    GameData::Instance().currentStage = StageData{"1.3", Difficulty::Normal};
    OpenMenu();
    ASSERT_TRUE(Shown("StageInformation"));
    EXPECT_EQ(TextAt("StageInformation/Window/Title"), "STAGE 1.4");
    // Both values are cleared as they are used. If either stayed, the next visit to the menu would
    // repeat the jump.
    EXPECT_EQ(HudNavigation::mainMenu, MainMenuNavigation::None);
    EXPECT_EQ(HudNavigation::mapChooser, WorldMapNavigation::None);

    // The next visit of the menu starts on the main panel.
    OpenMenu();
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_FALSE(Shown("StageInformation"));
    // And the world map alone opens no stage panel.
    HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    OpenMenu();
    EXPECT_TRUE(Shown("MainMenu/PanelSelectStage"));
    EXPECT_FALSE(Shown("StageInformation"));
}

TEST_F(WorldMapTest, NextAfterTheLastStageOfAMapTurnsThePageWithoutOpeningAnAbsentMap) {
    PassNormal(1, 8);
    HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    HudNavigation::mapChooser = WorldMapNavigation::NextStageFromGame;
    // 1.8 is the last stage of its map, so there is no 1.9 to show. Next only turns to the second
    // page and leaves the panel closed.
    GameData::Instance().currentStage = StageData{"1.8", Difficulty::Normal};
    OpenMenu();
    EXPECT_EQ(menu->mapChooser.currentMapIndex, 1);
    EXPECT_FALSE(Shown("StageInformation"));
}

// Each difficulty is locked until the one before it is passed. The panel selects the first one not
// yet passed, or Crazy when all three are, and lists first-time rewards unless the selected
// difficulty was already passed.
TEST_F(WorldMapTest, StagePanelDifficultiesAndRewards) {
    const StaticCampaignStageTable& table = *GameData::Instance().staticCampaignStageData;
    const StaticCampaignStageData& row = table.front();
    // The expected rewards are read from this row, so the test stops if the table does not begin
    // with stage 1.1.
    ASSERT_EQ(row.stageNameId, "1.1");
    struct Case {
        std::vector<bool> passed;
        Difficulty selected;
        std::array<bool, 3> locks;
        bool repeat;  // the selected difficulty was passed: its repeat rewards
    };
    const Case cases[] = {
        {{false, false, false}, Difficulty::Normal, {false, true, true}, false},
        {{true, false, false}, Difficulty::Hard, {false, false, true}, false},
        {{true, true, false}, Difficulty::Crazy, {false, false, false}, false},
        {{true, true, true}, Difficulty::Crazy, {false, false, false}, true},
    };
    const char* names[] = {"Normal", "Hard", "Crazy"};
    for (const Case& c : cases) {
        // Clears the previous case's progress, whose passes would otherwise carry over into this
        // one.
        records().playerCampaignStageProgress.Assign({});
        Pass("1.1", c.passed);
        // 1.2 is passed in each case, so the ticks and locks must come from the flags of 1.1
        // itself and not from how far the player has got.
        Pass("1.2", {true, false, false});
        OpenMap();
        menu->mapChooser.ShowStageInformation("1.1");
        StageInformation& info = menu->stageInformation;
        EXPECT_EQ(info.selectingDifficulty, c.selected);
        // The index serves both as the place in the lists and as the Difficulty value, so names,
        // locks and flags must keep the order Normal, Hard, Crazy.
        for (int d = 0; d < 3; ++d) {
            const std::string path = std::string("StageInformation/Window/Difficulty/") + names[d];
            EXPECT_EQ(Shown(path + "/Lock"), c.locks[d]) << path;
            EXPECT_EQ(Shown(path + "/Tick"), c.passed[d]) << path;
            EXPECT_EQ(Shown(path + "/Highlight"), d == static_cast<int>(c.selected)) << path;
        }
        const RewardList& expected =
            c.repeat ? row.rewards.at(c.selected) : row.firstTimeRewards.at(c.selected);
        ASSERT_EQ(info.shownRewards.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(info.shownRewards[i].type, expected[i].type);
            EXPECT_EQ(info.shownRewards[i].value, expected[i].value);
        }
        // One widget per reward; a larger number would mean that rows from an earlier listing were
        // left behind.
        EXPECT_EQ(W("StageInformation/Window/Rewards")->children().size(), expected.size());
    }
}

// Passing Normal makes Hard the selected difficulty and keeps Crazy locked. Going back to Normal
// must swap the list to the repeat rewards, as its first-time ones are already earned.
TEST_F(WorldMapTest, PassedDifficultyListsRepeatRewardsAndLockedOnesCannotBeChosen) {
    Pass("1.1", {true, false, false});
    Pass("1.2", {true, false, false});
    OpenMap();
    menu->mapChooser.ShowStageInformation("1.1");
    StageInformation& info = menu->stageInformation;
    ASSERT_EQ(info.selectingDifficulty, Difficulty::Hard);
    EXPECT_FALSE(Click("StageInformation/Window/Difficulty/Crazy"));
    EXPECT_EQ(info.selectingDifficulty, Difficulty::Hard);
    EXPECT_TRUE(Click("StageInformation/Window/Difficulty/Normal"));
    EXPECT_EQ(info.selectingDifficulty, Difficulty::Normal);
    const RewardList& repeat = GameData::Instance().staticCampaignStageData->front().rewards.at(Difficulty::Normal);
    ASSERT_EQ(info.shownRewards.size(), repeat.size());
    EXPECT_EQ(info.shownRewards[0].value, repeat[0].value);
}

TEST_F(WorldMapTest, PlayStartsTheCampaignStageAtTheSelectedDifficulty) {
    Pass("1.1", {true, false, false});
    OpenMap();
    // A mode left from another run, set after the map is open, so that only pressing Play can turn
    // it back to Campaign.
    GameData::Instance().mode = GameMode::Survival;
    menu->mapChooser.ShowStageInformation("1.1");
    // The capture must exist before the press, or the start message would already have been
    // logged.
    engine::LogCapture log;
    EXPECT_TRUE(Click("StageInformation/Window/BtnPlay"));
    EXPECT_EQ(GameData::Instance().mode, GameMode::Campaign);
    // No difficulty is chosen by hand: Normal is passed, so the panel offers Hard, and Play has to
    // take that selection along.
    EXPECT_EQ(GameData::Instance().currentStage, (StageData{"1.1", Difficulty::Hard}));
    EXPECT_TRUE(log.Contains("Start stage=1.1, difficulty=Hard"));
    EXPECT_EQ(host.sfx.back(), "sfx_start_mission");
    EXPECT_EQ(host.loads, std::vector<std::string>{"GamePlay"});
}

}  // namespace
}  // namespace game::test
