#pragma once
// The HUD of a run: the on-screen stick and buttons (which reach the soldier only as named input
// and bus events, so keys, pads, mouse and touch act alike), the readouts, and every in-game
// screen. One per GamePlay scene.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "gameplay/hud/ButtonActionIngame.h"
#include "gameplay/hud/ControlReadouts.h"
#include "gameplay/hud/HudBoss.h"
#include "gameplay/hud/HudComboKill.h"
#include "gameplay/hud/HudDesktopStrip.h"
#include "gameplay/hud/HudPause.h"
#include "gameplay/hud/HudQuest.h"
#include "gameplay/hud/HudSaveMe.h"
#include "gameplay/hud/HudSelectBooster.h"
#include "gameplay/hud/HudWin.h"
#include "gameplay/hud/TouchControls.h"
#include "gameplay/support/HudSupport.h"
#include "gameplay/survival/SurvivalHud.h"

namespace engine::ui {
class UiCanvas;
}

namespace game {

class UIController : public engine::Component {
public:
    static constexpr float kArrowSeconds = 3;
    static constexpr float kHitFlashSeconds = 0.12f;
    // How long a notice stays up, in real seconds (it shows over a paused run too).
    static constexpr float kNoticeSeconds = 2.5f;

    HudScreen ingame;  // controls and readouts
    HudDesktopStrip desktopStrip;  // the controls' readouts while the touch controls are hidden
    HudComboKill hudComboKill;
    HudBoss hudBoss;
    HudPause hudPause;
    HudQuest hudQuest;
    HudSelectBooster hudSelectBooster;
    HudSaveMe hudSaveMe;
    HudWin hudWin;
    HudLose hudLose;
    HudScreen notice;  // one line over every screen, gone by itself
    // The survival run's screens, made when a survival run first uses them.
    UIModeSurvival uiModeSurvival;
    HudSupport hudSupport;
    HudSurvivalGuide hudSurvivalGuide;
    HudSurvivalResult hudSurvivalResult;

    ButtonActionIngame buttonSwitchGun, buttonThrowGrenade, buttonUseBoosterHP;
    int totalBoosterHP = 0;

    static UIController* Current();
    engine::ui::UiCanvas* canvas() const { return canvas_; }

    // Readouts.
    void ActiveIngameUI(bool active);
    // Shows or hides the on-screen stick and buttons (TouchControls): hidden, they are neither
    // drawn nor reached by the pointer or focus, while the run keeps their states as ever. The
    // desktop strip shows while they are hidden and the in-game controls are on.
    void ShowTouchControls(bool shown);
    bool TouchControlsShown() const { return touchControlsShown_; }
    // What the controls show; the calls below write it and both looks are drawn from it.
    const ControlReadouts& readouts() const { return readouts_; }
    void UpdateCoinCollectedText(int coins);
    void UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo);
    void UpdateGrenadeText(int count);
    void UpdateGameTime(int minutes, int seconds);
    void UpdatePlayerHpBar(float fraction);
    void SetCooldownButtonGrenade(bool isDone);
    // The soldier's grenade cooldown: `fill` 1 when done, with the seconds text while it runs.
    void SetCooldownGrenade(float fill, std::string_view text);
    void EnableSwitchGun(bool enabled);
    // The auto-fire button as the soldier holds it (its remembered toggle included).
    void SetAutoFireButton(bool on);
    void ShowLowHpOverlay(bool on);
    void PlayHitFlash();
    void ActiveButtonGrenade(bool active);
    void ShowArrowGo(bool isRight);
    void SetSkillIcon(int skillId);
    // The skill button is shown only to a soldier with an active skill.
    void ShowSkillButton(bool shown);
    void EnableSkill(bool enabled);
    void SetCooldownSkill(float fill);
    void SetTextCooldownSkill(float seconds);
    void ActiveBoosters();
    // The HP booster, from its button or its key: one guarded action.
    bool UseBoosterHP();
    // Shows `text` on top of the HUD for kNoticeSeconds; a new notice replaces the one shown.
    void ShowNotice(std::string text);
    void BackToMainMenu();
    void Retry();
#ifdef RUSHFIRE_DEVELOPER
    void InstantEndGame(bool isWin);
#endif

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "UIController"; }

private:
    void LoadScreens();
    // Loads the screen file at `path` for `screen` and puts the screens made before it that lie
    // above it back on top, so the stack's order holds whenever a screen is made.
    engine::ui::Widget* LoadInPlace(const HudScreen& screen, const char* path);
    void BindControls();
    void RegisterListeners();
    void OnToggleAutoFire();
    void OnGameStart();
    // The keys of the screen on top; true while a screen has them.
    bool ScreenKeys();
    void ShowLevel();
    // Draws the touch buttons and the desktop strip from readouts_.
    void DrawReadouts();
    void DrawTouchReadouts();
    // The strip shows while the in-game controls are on and the touch ones hidden.
    void ShowDesktopStrip();
    engine::ui::UiCanvas* canvas_ = nullptr;
    ControlReadouts readouts_;
    bool touchControlsShown_ = true;
    TouchControlsSetting touchSetting_ = TouchControlsSetting::Auto;
};

}  // namespace game
