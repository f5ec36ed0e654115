#pragma once
// The Menu scene's hub: the main panel, the campaign world map and the weapons panel under the
// header, the stage panel and the menu's dialog. On entry it sets normal speed, plays the menu music and applies
// the navigation a run left (once). The back key (Escape, the gamepad's B) walks back through
// what is open and, on the main panel, asks before quitting. Buttons of panels this build does
// not have are hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "frontend/menu/Header.h"
#include "frontend/menu/MapChooser.h"
#include "frontend/menu/MenuHost.h"
#include "frontend/menu/MenuRules.h"
#include "frontend/menu/StageInformation.h"
#include "frontend/tournament/HudTournamentRanking.h"
#include "frontend/upgrade/UpgradeWeaponController.h"
#include "frontend/upgrade/UpgradeSkillController.h"
#include "frontend/upgrade/UpgradeSoldierController.h"
#include "progression/tournament/TournamentBoard.h"
#include "progression/tournament/TournamentSeason.h"

namespace engine {
class Scene;
namespace ui {
class UiCanvas;
class Widget;
}
}  // namespace engine

namespace game {

class MainMenu : public engine::Component {
public:
    std::string_view TypeName() const override { return "MainMenu"; }

    static constexpr const char* kScreenMain = "UI/Menu/MainMenu";
    static constexpr const char* kScreenStageInformation = "UI/Menu/StageInformation";
    static constexpr const char* kScreenDialog = "UI/Menu/Dialog";
    static constexpr const char* kScreenUpgradeWeapon = "UI/Menu/UpgradeWeapon";
    static constexpr const char* kExitText = "do you want to exit game?";
    static constexpr const char* kExitTitle = "confirmation";
    static constexpr const char* kNewVersionText = "New version available, please update the game";
    static constexpr const char* kNewVersionTitle = "Update";
    static constexpr const char* kProfileNoticeTitle = "Profile";
    static constexpr const char* kFetchingFailed = "Fetching data failed";
    static constexpr const char* kVerificationFailed = "Data verification failed. Please try again!";
    static constexpr const char* kUpdateToJoin = "Please update to the latest version to join Tournament";
    static constexpr const char* kNoticeTitle = "NOTICE";
    static constexpr int kWaitSeconds = 15;
    // The stage that opens the tournament once passed on Normal.
    static constexpr const char* kTournamentStage = "1.3";

    // The main panel's buttons and whether their panel exists in this build; the others are
    // hidden. The tournament's is shown once IsAvailablePlayTournament.
    struct PanelButton {
        const char* path;
        bool exists;
    };
    static constexpr PanelButton kPanelButtons[] = {
        {"PanelMainMenu/Buttons/BtnCampaign", true},   {"PanelMainMenu/Buttons/BtnSurvival", true},
        {"PanelMainMenu/Buttons/BtnSoldier", true},    {"PanelMainMenu/Buttons/BtnWeapons", true},
        {"PanelMainMenu/Buttons/BtnSkillTree", true},  {"PanelMainMenu/Buttons/BtnQuests", false},
        {"PanelMainMenu/Buttons/BtnDailyGift", false}, {"PanelMainMenu/Buttons/BtnTournament", true},
    };

    // The menu's current panel.
    static MainMenu* Current();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowMainMenu();
    void ShowCampaign();
    void ShowWeapon();
    // The weapons panel closed with its live preview hidden (it neither runs nor draws).
    void CloseWeaponPanel();
    void ShowSoldiers();
    void ShowSkillTree();
    void Back();
    void CheckAllNotifications();

    // A plain survival run: GameData's mode Survival, no tournament run, "GamePlay" through the
    // loading screen.
    void PlaySurvival();
    // Stage 1.3 passed on Normal.
    static bool IsAvailablePlayTournament();
    // The wait overlay while the date service answers, then the ranking screen (or the toast
    // "Fetching data failed").
    void ShowTournament();
    // Closes the ranking screen back to the main panel.
    void CloseTournament();
    // The entry the ranking screen asked for at `priceEntrance` gems (0: one ticket): the date
    // and version checked with a fresh answer, then the entry charged once and the run started.
    // A press while an entry waits for its answer is ignored.
    void StartChallenge(int priceEntrance);
    bool IsWaitingTournamentAnswer() const { return fetchingTournament_ || pendingEntry_.has_value(); }
    // The ranking screen's list (the player's own seasons unless another board is set).
    const TournamentBoard* tournamentBoard = nullptr;

    SceneMenu currentScene = SceneMenu::Main;
    bool isNewVersionAvailable = false;

    engine::ui::UiCanvas* canvas() const { return canvas_; }
    Header header;
    MapChooser mapChooser;
    StageInformation stageInformation;
    UpgradeWeaponController upgradeWeapon;
    UpgradeSoldierController upgradeSoldier;
    UpgradeSkillController upgradeSkill;
    MenuDialog dialog;
    HudScreen panelMainMenu;
    HudScreen panelSelectStage;
    HudTournamentRanking hudTournament;

private:
    void ApplyNavigation();
    static void CentreShownRows(engine::ui::Widget& buttons);
    // The preview soldier shows the weapon the weapons panel shows.
    void PreviewWeapon(WeaponTab tab, int id);
    void ShowPendingNotices();
    engine::ui::UiCanvas* canvas_ = nullptr;
    DefaultMenuHost* defaultHost_ = nullptr;
    const TournamentBoard& Board() const;
    // Callbacks of the date service hold it weakly: an answer after the menu went is dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool fetchingTournament_ = false;
    std::optional<TournamentEntry> pendingEntry_;
};

// Registers the "Menu" scene (repeats replace it) and the menu's component type. `provideHost`,
// when given, runs first in every build of the scene: there the front end lends the new scene its
// `MenuHost` (dialogs, loading screen, sound), before the menu is made.
void RegisterMenuScene(std::function<void(engine::Scene&)> provideHost = {});

}  // namespace game
