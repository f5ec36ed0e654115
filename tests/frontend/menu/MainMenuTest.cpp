// The menu hub: what entry does, the back key through what is open, the exit question before
// quitting, buttons of absent panels hidden, the new-version and profile notices and the menu's
// own dialog.
#include <cstdlib>

#include "MenuWorld.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "frontend/settings/Setting.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"

namespace game::test {
namespace {

class MainMenuTest : public MenuWorld {};

TEST_F(MainMenuTest, EntryResetsSpeedPlaysTheMenuMusicAndShowsTheMainPanel) {
    engine::Time::SetTimeScale(0.25f);
    OpenMenu();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(host.music, std::vector<std::string>{"music_menu"});
    EXPECT_EQ(host.sfxStops, 1);
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_FALSE(Shown("MainMenu/PanelSelectStage"));
    EXPECT_FALSE(Shown("StageInformation"));
    EXPECT_TRUE(Shown("MainMenu/Header"));
}

TEST_F(MainMenuTest, ButtonsOfAbsentPanelsAreHiddenAndNoBadgeShows) {
    OpenMenu();
    for (const MainMenu::PanelButton& b : MainMenu::kPanelButtons) {
        // A new player has not passed stage 1.3, which opens the tournament.
        const bool gated = std::string(b.path) == "PanelMainMenu/Buttons/BtnTournament";
        EXPECT_EQ(Shown(std::string("MainMenu/") + b.path), b.exists && !gated) << b.path;
        EXPECT_FALSE(Shown(std::string("MainMenu/") + b.path + "/Noti")) << b.path;
    }
    // Those that are shown work: the campaign opens the world map.
    EXPECT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnCampaign"));
    EXPECT_EQ(menu->currentScene, SceneMenu::Campaign);
    EXPECT_TRUE(Shown("MainMenu/PanelSelectStage"));
    EXPECT_FALSE(Shown("MainMenu/PanelMainMenu"));
}

TEST_F(MainMenuTest, BackWalksFromTheStagePanelToTheExitQuestion) {
    Pass("1.1", {true, false, false});
    HudNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    HudNavigation::mapChooser = WorldMapNavigation::NextStageFromGame;
    GameData::Instance().currentStage = StageData{"1.1", Difficulty::Normal};
    OpenMenu();
    ASSERT_TRUE(Shown("StageInformation"));
    const int clicks = host.clicks;

    PressBack();  // the stage panel
    EXPECT_FALSE(Shown("StageInformation"));
    EXPECT_TRUE(Shown("MainMenu/PanelSelectStage"));
    PressBack();  // the world map
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_TRUE(host.dialogs.empty());
    PressBack();  // the main panel asks first
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "do you want to exit game?");
    EXPECT_EQ(host.dialogs[0].title, "confirmation");
    EXPECT_TRUE(host.dialogs[0].yesNo);
    EXPECT_EQ(host.quits, 0);
    PressBack();  // a shown dialog closes unanswered
    EXPECT_FALSE(host.shown);
    EXPECT_EQ(host.quits, 0);
    EXPECT_EQ(host.clicks, clicks + 4);

    PressBack();
    host.Answer(false);
    EXPECT_EQ(host.quits, 0);
    PressBack();
    host.Answer(true);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(MainMenuTest, BackIsIgnoredWhileTheTutorialRuns) {
    OpenMenu();
    GameData::Instance().isShowingTutorial = true;
    const int clicks = host.clicks;
    PressBack();
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(host.clicks, clicks);
}

TEST_F(MainMenuTest, ExitButtonAsksTheSameQuestion) {
    OpenMenu();
    EXPECT_TRUE(Click("MainMenu/PanelMainMenu/BtnExit"));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "do you want to exit game?");
    EXPECT_EQ(host.quits, 0);
    host.Answer(true);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(MainMenuTest, TheSettingsButtonOpensTheSettingsAndBackClosesThemFirst) {
    OpenMenu();
    EXPECT_TRUE(Click("MainMenu/PanelMainMenu/BtnSetting"));
    Setting* setting = engine::SceneManager::ActiveScene().FindObjectOfType<Setting>();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->IsShown());
    setting->ShowControls();
    setting->BeginCapture("Jump", 0);
    PressBack();  // the controls page waits for a key: Back is its own
    EXPECT_TRUE(setting->IsShown());
    setting->CancelCapture();
    PressBack();  // the settings close before anything else
    EXPECT_FALSE(setting->IsShown());
    EXPECT_TRUE(host.dialogs.empty());
    PressBack();  // then the main panel asks
    EXPECT_EQ(host.dialogs.size(), 1u);
}

TEST_F(MainMenuTest, NewVersionNoticeWaitsForTheMainPanel) {
    OpenMenu();
    EXPECT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnCampaign"));
    EventDispatcher::Instance().PostEvent<EventID::NewVersionAvailable>(nullptr);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(menu->isNewVersionAvailable);

    PressBack();  // back on the main panel: the notice shows
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "New version available, please update the game");
    EXPECT_EQ(host.dialogs[0].title, "Update");
    EXPECT_FALSE(host.dialogs[0].yesNo);
    host.Answer(true);
    EXPECT_EQ(host.storeOpens, 1);
    EXPECT_FALSE(menu->isNewVersionAvailable);
    menu->ShowMainMenu();  // shown once
    EXPECT_EQ(host.dialogs.size(), 1u);
}

TEST_F(MainMenuTest, NewVersionNoticeShowsAtOnceOnTheMainPanel) {
    OpenMenu();
    EventDispatcher::Instance().PostEvent<EventID::NewVersionAvailable>(nullptr);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "Update");
}

// What start-up found wrong with the profile is told once, on the main panel.
TEST_F(MainMenuTest, TheProfileNoticeShowsOnceOnTheMainPanel) {
    engine::test::TempFolder damaged;
    engine::test::WriteFile(damaged.Path() / engine::Preferences::kFileName, "");
    ASSERT_TRUE(ProfileStartup::Run(damaged.Path().string()));
    ASSERT_NE(ProfileStartup::Report().notice, "");

    OpenMenu();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "Profile");
    EXPECT_NE(host.dialogs[0].text.find("empty (0 bytes)"), std::string::npos) << host.dialogs[0].text;
    EXPECT_FALSE(host.dialogs[0].yesNo);
    host.Answer(true);
    menu->ShowMainMenu();
    EXPECT_EQ(host.dialogs.size(), 1u) << "shown once";
    engine::Preferences::Default() = engine::Preferences();
}

// A profile that cannot be written is played with a warning on the header for as long as the
// menu shows; a sound profile shows none.
TEST_F(MainMenuTest, TheHeaderWarnsWhileProgressIsNotBeingSaved) {
    // A folder stands where the profile's file should be: the game plays on what it has and
    // can save nothing.
    engine::test::TempFolder blocked;
    std::filesystem::create_directory(blocked.Path() / engine::Preferences::kFileName);
    ASSERT_TRUE(ProfileStartup::Run(blocked.Path().string()));
    ASSERT_FALSE(ProfileStartup::Report().writable) << ProfileStartup::Report().notice;
    OpenMenu();
    EXPECT_TRUE(Shown("MainMenu/Header/NotSaved"));
    engine::Preferences::Default() = engine::Preferences();

    engine::test::TempFolder sound;
    ASSERT_TRUE(ProfileStartup::Run(sound.Path().string()));
    ASSERT_TRUE(ProfileStartup::Report().writable);
    OpenMenu();
    EXPECT_FALSE(Shown("MainMenu/Header/NotSaved"));
    engine::Preferences::Default() = engine::Preferences();
}

// A run's end screens send the player to the weapons panel, the soldier panel or the skill tree
// once.
TEST_F(MainMenuTest, UpgradeNavigationsOpenTheirPanelOnce) {
    struct Case {
        MainMenuNavigation navigation;
        SceneMenu scene;
        const char* shown;
    };
    for (const Case& c : {Case{MainMenuNavigation::ShowUpgradeWeapon, SceneMenu::Weapons, "UpgradeWeapon"},
                          Case{MainMenuNavigation::ShowUpgradeSoldier, SceneMenu::Soldier, "UpgradeSoldier"},
                          Case{MainMenuNavigation::ShowUpgradeSkill, SceneMenu::SkillTree, "UpgradeSkill"}}) {
        HudNavigation::mainMenu = c.navigation;
        OpenMenu();
        EXPECT_EQ(menu->currentScene, c.scene);
        EXPECT_TRUE(Shown(c.shown)) << c.shown;
        EXPECT_EQ(HudNavigation::mainMenu, MainMenuNavigation::None);
    }
}

TEST_F(MainMenuTest, WithoutAHostTheMenusOwnDialogAsks) {
    OpenMenu(false);
    PressBack();
    ASSERT_TRUE(Shown("Dialog"));
    EXPECT_EQ(menu->canvas()->Find<engine::ui::Text>("Dialog/Window/Message")->text(), "do you want to exit game?");
    EXPECT_EQ(menu->canvas()->Find<engine::ui::Text>("Dialog/Window/Title")->text(), "confirmation");
    EXPECT_TRUE(Shown("Dialog/Window/BtnYes"));
    EXPECT_TRUE(Shown("Dialog/Window/BtnNo"));
    EXPECT_FALSE(Shown("Dialog/Window/BtnOk"));
    // The dialog covers the menu: the buttons behind it cannot be pressed.
    EXPECT_FALSE(Click("MainMenu/PanelMainMenu/Buttons/BtnCampaign"));
    EXPECT_TRUE(Click("Dialog/Window/BtnNo"));
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_FALSE(engine::Application::IsQuitting());
    PressBack();
    ASSERT_TRUE(Shown("Dialog"));
    PressBack();  // closes it again
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
}

// The stage panel and the dialog are made when first shown, and the dialog covers the stage panel
// whichever of the two was made first.

TEST_F(MainMenuTest, TheStagePanelAndTheDialogAreMadeWhenFirstShownTheDialogOverThePanel) {
    for (const bool dialogFirst : {true, false}) {
        SCOPED_TRACE(dialogFirst ? "the dialog made first" : "the stage panel made first");
        OpenMenu(false);
        EXPECT_EQ(W("StageInformation"), nullptr);
        EXPECT_EQ(W("Dialog"), nullptr);
        if (dialogFirst) {
            PressBack();  // the exit question
            ASSERT_TRUE(Shown("Dialog"));
            PressBack();
            EXPECT_EQ(W("StageInformation"), nullptr);
        }
        menu->ShowCampaign();
        menu->mapChooser.ShowStageInformation("1.1");
        ASSERT_TRUE(Shown("StageInformation"));
        EXPECT_EQ(menu->canvas()->Find<engine::ui::Text>("StageInformation/Window/Title")->text(), "STAGE 1.1");
        MenuHost::Current().Confirm("sure?", "confirmation", nullptr, nullptr);
        ASSERT_TRUE(Shown("Dialog"));
        EXPECT_FALSE(Click("StageInformation/Window/BtnClose")) << "the dialog is on top";
        EXPECT_TRUE(Click("Dialog/Window/BtnNo"));
        EXPECT_TRUE(Click("StageInformation/Window/BtnClose"));
        EXPECT_FALSE(Shown("StageInformation"));
    }
}

}  // namespace
}  // namespace game::test
