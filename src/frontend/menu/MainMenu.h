#pragma once
// The Menu scene's hub: the main panel, the campaign world map and the weapons panel under the
// header, the stage panel and the menu's dialog. On entry it sets normal speed, plays the menu music and applies
// the navigation a run left (once). The back key (Escape, the gamepad's B) walks back through
// what is open and, on the main panel, asks before quitting. Buttons of panels this build does
// not have are hidden.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "frontend/menu/Header.h"
#include "frontend/menu/MapChooser.h"
#include "frontend/menu/MenuHost.h"
#include "frontend/menu/MenuRules.h"
#include "frontend/menu/StageInformation.h"
#include "frontend/upgrade/UpgradeWeaponController.h"
#include "frontend/upgrade/UpgradeSkillController.h"
#include "frontend/upgrade/UpgradeSoldierController.h"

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

    // The main panel's buttons and whether their panel exists in this build; the others are
    // hidden.
    struct PanelButton {
        const char* path;
        bool exists;
    };
    static constexpr PanelButton kPanelButtons[] = {
        {"PanelMainMenu/Buttons/BtnCampaign", true},   {"PanelMainMenu/Buttons/BtnSurvival", false},
        {"PanelMainMenu/Buttons/BtnSoldier", true},    {"PanelMainMenu/Buttons/BtnWeapons", true},
        {"PanelMainMenu/Buttons/BtnSkillTree", true},  {"PanelMainMenu/Buttons/BtnQuests", false},
        {"PanelMainMenu/Buttons/BtnDailyGift", false}, {"PanelMainMenu/Buttons/BtnTournament", false},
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

private:
    void ApplyNavigation();
    static void CentreShownRows(engine::ui::Widget& buttons);
    // The preview soldier shows the weapon the weapons panel shows.
    void PreviewWeapon(WeaponTab tab, int id);
    void ShowPendingNotices();
    engine::ui::UiCanvas* canvas_ = nullptr;
    DefaultMenuHost* defaultHost_ = nullptr;
};

// Registers the "Menu" scene (repeats replace it) and the menu's component type. `provideHost`,
// when given, runs first in every build of the scene: there the front end lends the new scene its
// `MenuHost` (dialogs, loading screen, sound), before the menu is made.
void RegisterMenuScene(std::function<void(engine::Scene&)> provideHost = {});

}  // namespace game
