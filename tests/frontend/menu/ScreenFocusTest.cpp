// Every screen of the menu and the settings by keys and pad alone: Tab walks the top canvas's
// buttons in reading order and comes round to the first; the d-pad's four directions reach every
// one of them; nothing hidden or disabled is ever focused.
#include <algorithm>
#include <functional>
#include <set>

#include "MenuWorld.h"
#include "TournamentWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRules.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiCanvas.h"
#include "frontend/settings/Setting.h"

namespace game::test {
namespace {

using engine::ui::NavigationCommand;
using engine::ui::UiCanvas;
using engine::ui::Widget;

class ScreenFocusTest : public MenuWorld {
protected:
    // The buttons of the top canvas the player can press now.
    static std::vector<Widget*> Candidates() {
        UiCanvas* top = UiCanvas::FocusCanvas();
        return top != nullptr ? top->FocusCandidates() : std::vector<Widget*>{};
    }
    static Widget* Focused() {
        UiCanvas* top = UiCanvas::FocusCanvas();
        return top != nullptr ? top->navigationFocus() : nullptr;
    }
    static std::string Name(const Widget* w) { return w != nullptr ? w->name() : "none"; }

    // Checks the screen on show now; `expected` are names that must be among its buttons.
    void CheckScreen(const std::string& screen, const std::vector<std::string>& expected) {
        SCOPED_TRACE(screen);
        UiCanvas::RouteNavigation(NavigationCommand::Next);  // the first key shows the focus
        std::vector<Widget*> candidates = Candidates();
        ASSERT_FALSE(candidates.empty());
        std::set<std::string> names;
        for (Widget* w : candidates) {
            names.insert(w->name());
            EXPECT_TRUE(w->activeInHierarchy()) << w->name();
        }
        for (const std::string& e : expected) EXPECT_TRUE(names.count(e)) << e << " cannot take the focus";

        // Keyboard: Tab in reading order, once round and back to the start.
        std::vector<engine::Rect> rects;
        for (Widget* w : candidates) rects.push_back(w->WorldRect());
        std::vector<std::string> reading;
        for (int i : engine::ui::ReadingOrder(rects)) reading.push_back(candidates[static_cast<size_t>(i)]->name());
        ASSERT_TRUE(UiCanvas::FocusCanvas()->SetNavigationFocus(candidates[static_cast<size_t>(engine::ui::ReadingOrder(rects)[0])]));
        std::vector<std::string> walked{Name(Focused())};
        for (size_t i = 1; i < candidates.size(); ++i) {
            UiCanvas::RouteNavigation(NavigationCommand::Next);
            walked.push_back(Name(Focused()));
        }
        EXPECT_EQ(walked, reading);
        UiCanvas::RouteNavigation(NavigationCommand::Next);
        EXPECT_EQ(Name(Focused()), reading.front()) << "Tab comes round";

        // Gamepad: the four directions from every reached button reach them all.
        std::set<Widget*> reached{Focused()};
        std::vector<Widget*> todo{Focused()};
        while (!todo.empty()) {
            Widget* from = todo.back();
            todo.pop_back();
            for (NavigationCommand d : {NavigationCommand::Up, NavigationCommand::Down, NavigationCommand::Left,
                                        NavigationCommand::Right}) {
                ASSERT_TRUE(UiCanvas::FocusCanvas()->SetNavigationFocus(from));
                UiCanvas::RouteNavigation(d);
                if (Widget* to = Focused(); to != nullptr && reached.insert(to).second) todo.push_back(to);
            }
        }
        std::set<std::string> reachedNames;
        for (Widget* w : reached) reachedNames.insert(w->name());
        EXPECT_EQ(reachedNames, names) << "the d-pad reaches every button";
    }
};

TEST_F(ScreenFocusTest, EveryMenuScreenWalksInReadingOrderAndTheDPadReachesEveryButton) {
    PassNormal(1, 2);
    OpenMenu(/*recordingHost=*/false);
    CheckScreen("main panel", {"BtnCampaign", "BtnWeapons", "BtnSetting", "BtnExit"});

    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnWeapons"));
    Frames(2);
    EXPECT_EQ(Name(Focused()), "Rifle") << "the focus starts on the tab shown";
    CheckScreen("weapons panel", {"BtnBack", "Rifle", "Special", "Grenade", "Melee", "Cell0", "Cell1", "BtnUpgrade"});
    menu->ShowMainMenu();
    Frames(1);

    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnCampaign"));
    Frames(2);
    // The focus starts on the stage the player is up to (1.3), not wherever CAMPAIGN's place
    // would hand it.
    EXPECT_EQ(Name(Focused()), "Stage3");
    CheckScreen("world map", {"BtnBack"});

    HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    HudNavigation::mapChooser = WorldMapNavigation::NextStageFromGame;
    GameData::Instance().currentStage = StageData{"1.2", Difficulty::Normal};
    OpenMenu(false);
    Frames(2);
    ASSERT_TRUE(Shown("StageInformation"));
    CheckScreen("stage panel", {});

    OpenMenu(false);
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/BtnExit"));
    Frames(1);
    CheckScreen("exit question", {});
}

TEST_F(ScreenFocusTest, TheSoldierPanelAndTheSkillTreeWalkInReadingOrderAndTheDPadReachesEveryButton) {
    PlayerDevazData john = records().playerDevaz.find(0)->second;
    john.level = 3;
    records().playerDevaz.Put(0, john);
    OpenMenu(false);
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnSoldier"));
    Frames(1);
    CheckScreen("soldier panel", {"BtnBack", "BtnUpgrade", "BtnSkillTree"});
    ASSERT_TRUE(Click("UpgradeSoldier/BtnSkillTree"));
    Frames(1);
    CheckScreen("skill tree", {"BtnBack", "Skill0", "Skill5", "Skill6", "Skill17", "BtnDevazIcon", "BtnReset"});
    ASSERT_TRUE(Click("UpgradeSkill/Tree/Nodes/Skill12"));
    Frames(1);
    CheckScreen("skill tree with a skill selected", {"Skill12", "BtnTrain"});
}

TEST_F(ScreenFocusTest, TheTournamentsTabsWalkInReadingOrderAndTheDPadReachesEveryButton) {
    // The date service on the local clock, answered.
    MasterInfo::Install(nullptr);
    MasterInfo::Instance().Step(0.02f);
    const std::string season = MasterInfo::Instance().GetCurrentWeekRangeString();
    TournamentSeason::AddRunScore(season, 2000);
    PassNormal(1, 3);
    OpenMenu(false);
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnTournament"));
    MasterInfo::Instance().Step(0.02f);
    Frames(2);
    ASSERT_TRUE(Shown("Tournament"));
    EXPECT_EQ(Name(Focused()), "BtnChallenge") << "the focus starts on the entry";
    CheckScreen("tournament ranking", {"BtnBack", "BtnChallenge", "BtnTabRank", "BtnTabReward", "Row"});
    ASSERT_TRUE(Click("Tournament/Tabs/BtnTabReward"));
    Frames(1);
    CheckScreen("tournament rewards", {"BtnBack", "BtnChallenge", "BtnTabRank", "BtnTabReward", "BtnClaim"});
    MasterInfo::Install(nullptr);
}

TEST_F(ScreenFocusTest, BothSettingsPagesWalkInReadingOrderAndTheDPadReachesEveryControl) {
    OpenMenu(false);
    Setting* setting = Setting::Open();
    ASSERT_NE(setting, nullptr);
    Frames(1);
    CheckScreen("settings", {});
    setting->ShowControls();
    Frames(1);
    CheckScreen("controls", {});
}

}  // namespace
}  // namespace game::test
