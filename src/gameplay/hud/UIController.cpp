/*
 * Runs the in-game HUD: it loads the screens, turns button presses into virtual input, and draws
 * the state of the run. Awake builds and binds everything, Start registers the listeners and opens
 * the first screen for the mode, and Update polls input and hands keys to the open screen. Setters
 * for the weapon, booster and skill controls write readouts_ and then call DrawReadouts, which
 * draws the touch buttons and the desktop strip from that one state. OnDestroy undoes what
 * outlives the component: the boss panel's registration, the listeners and held inputs.
 */
#include "gameplay/hud/UIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"
#include "foundation/EnumTraits.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/Singleton.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/HudNavigation.h"
#include "gameplay/hud/Joystick.h"
#include "gameplay/survival/SurvivalModeController.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "units/BaseUnit.h"

namespace game {

namespace {
namespace N = engine::InputNames;
// On-screen buttons that hold a named input button while pressed.
struct HeldButton {
    const char* path;
    std::string_view input;
};
constexpr HeldButton kHeldButtons[] = {
    {"Controls/BtnJump", N::kJump},          {"Controls/BtnFire", N::kFire},
    {"Controls/BtnGrenade", N::kGrenade},    {"Controls/BtnSwitchGun", N::kSwitchGun},
    {"Controls/BtnAutoFire", N::kAutoFire},  {"Controls/BtnSkill", N::kSkill},
    {"Controls/BtnBoosterHP", N::kHpBooster}, {"Top/BtnPause", N::kPause},
};

// Acts only on a change: a disabled button asked to be usable has isDisabled() equal to usable and
// is enabled, while one already in the wanted state is left alone. DrawTouchReadouts can therefore
// call this on every redraw.
void SetUsable(ButtonActionIngame& button, bool usable) {
    if (button.isDisabled() != usable) return;
    if (usable)
        button.Enable();
    else
        button.Disable();
}
}  // namespace

// Gives null while no controller exists, so callers have to check the result.
UIController* UIController::Current() {
    return Singleton<UIController>::Exists() ? Singleton<UIController>::Instance() : nullptr;
}

void UIController::Awake() {
    Singleton<UIController>::Claim(this);
    // The scene is given a pointer to a member of this component, which is why OnDestroy has to
    // withdraw it.
    if (engine::Scene* scene = gameObject()->scene()) scene->Provide<BossPanel>(&hudBoss, this);
    // Has to come before LoadScreens, because screen files may name the "Joystick" kind.
    Joystick::RegisterKind();
    canvas_ = GetComponent<engine::ui::UiCanvas>();
    if (canvas_ == nullptr) canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = 10;
    LoadScreens();
    BindControls();
}

void UIController::LoadScreens() {
    auto load = [this](HudScreen& screen, const char* path) { screen.Bind(canvas_->LoadScreen(path), this); };
    // Made when first opened: the pause, revive and end panels.
    auto later = [this](HudScreen& screen, const char* path) {
        // The screen is captured by reference and the load runs at some later time; this holds
        // because the screens passed in are members of this controller.
        screen.BindOnFirstUse([this, &screen, path] { return LoadInPlace(screen, path); }, this);
    };
    load(ingame, "UI/Hud/Ingame");
    // The strip is a part of the Ingame screen, so that screen must be loaded first.
    desktopStrip.Bind(ingame.Find("Desktop"), this);
    load(hudComboKill, "UI/Hud/ComboKill");
    // Screens stack bottom first: the stage's quest banner stays under the boss panel and popups.
    load(hudQuest, "UI/Hud/Quest");
    load(hudBoss, "UI/Hud/Boss");
    later(hudPause, "UI/Hud/Pause");
    load(hudSelectBooster, "UI/Hud/SelectBooster");
    later(hudSaveMe, "UI/Hud/SaveMe");
    later(hudWin, "UI/Hud/Win");
    later(hudLose, "UI/Hud/Lose");
    later(uiModeSurvival, "UI/Hud/Survival");
    later(hudSupport, "UI/Hud/Support");
    later(hudSurvivalGuide, "UI/Hud/SurvivalGuide");
    later(hudSurvivalResult, "UI/Hud/SurvivalResult");
    load(notice, "UI/Hud/Notice");
    notice.Show(false);
    // One callback serves all the panels below, so that each can switch the in-game controls
    // without knowing this class.
    auto show = [this](bool on) { ActiveIngameUI(on); };
    hudSaveMe.activeIngameUI = show;
    hudWin.activeIngameUI = show;
    hudLose.activeIngameUI = show;
    hudPause.activeIngameUI = show;
    hudSurvivalGuide.activeIngameUI = show;
    hudSurvivalResult.activeIngameUI = show;
    hudSurvivalResult.mainMenu = [this] { BackToMainMenu(); };
    uiModeSurvival.supports = &hudSupport;
    uiModeSurvival.nextWave = [] {
        // The mode is looked up at the time of the call, and without one the request does nothing.
        if (SurvivalModeController* mode = SurvivalModeController::Current()) mode->NextWave();
    };
}

// A newly loaded screen lands on top, so each existing screen listed after it is taken out and
// added again in list order. If Pause is first opened while SelectBooster and Notice exist, those
// two are moved and the result is Pause, SelectBooster, Notice. A new screen needs an entry in
// this list as well as in LoadScreens, or it will not keep its place.
engine::ui::Widget* UIController::LoadInPlace(const HudScreen& screen, const char* path) {
    // The stack, bottom first.
    const HudScreen* const stack[] = {&ingame,   &hudComboKill,      &uiModeSurvival,   &hudSupport, &hudQuest,
                                      &hudBoss,  &hudPause,          &hudSelectBooster, &hudSurvivalGuide,
                                      &hudSaveMe, &hudWin,           &hudLose,          &hudSurvivalResult, &notice};
    engine::ui::Widget* made = canvas_->LoadScreen(path);
    bool above = false;
    for (const HudScreen* s : stack) {
        // Screens not made yet have no root and are skipped; they find their own place when they
        // are loaded.
        if (above && s->root() != nullptr) canvas_->AddScreen(canvas_->RemoveScreen(s->root()));
        // Set after the test above, so the new screen itself is not moved.
        if (s == &screen) above = true;
    }
    return made;
}

void UIController::BindControls() {
    for (const HeldButton& h : kHeldButtons) {
        auto* b = ingame.FindButton(h.path);
        // A screen file may leave a button out; its input then has no on-screen source.
        if (b == nullptr) continue;
        std::string input(h.input);
        // Press and release are a pair: the input counts as held from one to the other, just like
        // a key. Each handler owns its copy of the name.
        b->onPress = [input] { engine::Input::PressVirtualButton(input); };
        b->onRelease = [input] { engine::Input::ReleaseVirtualButton(input); };
    }
    // The desktop strip's entries hold the same inputs under the mouse.
    for (const HudDesktopStrip::Entry& e : HudDesktopStrip::kEntries) {
        auto* b = desktopStrip.FindButton(e.name);
        if (b == nullptr) continue;
        std::string input(e.input);
        b->onPress = [input] { engine::Input::PressVirtualButton(input); };
        b->onRelease = [input] { engine::Input::ReleaseVirtualButton(input); };
    }
    // These three buttons already drive inputs through the loop above; here they also get the
    // enabled and disabled states that DrawReadouts sets, so the binding has to come first.
    buttonSwitchGun.Bind(ingame.FindButton("Controls/BtnSwitchGun"));
    buttonThrowGrenade.Bind(ingame.FindButton("Controls/BtnGrenade"));
    buttonUseBoosterHP.Bind(ingame.FindButton("Controls/BtnBoosterHP"));
    // Replaces whatever the screen file shows with the starting values of readouts_.
    DrawReadouts();
    // The controls stay off until OnGameStart turns them on.
    ActiveIngameUI(false);
    // The setting is read once here, so a preference changed later does not reach this controller.
    touchSetting_ = TouchControls::Read();
    ShowTouchControls(TouchControls::Shown(touchSetting_, TouchControls::TouchSeen()));
}

// Works on alpha and input blocking, not on the active flag, which belongs to ActiveIngameUI. The
// two switches stay independent: with touch hidden and the in-game UI on, "Controls" is active at
// alpha 0 and the desktop strip shows in its place.
void UIController::ShowTouchControls(bool shown) {
    touchControlsShown_ = shown;
    if (engine::ui::Widget* controls = ingame.Find("Controls")) {
        controls->alpha = shown ? 1.0f : 0.0f;
        controls->blocksRaycasts = shown;
        controls->interactable = shown;
    }
    ShowDesktopStrip();
}

void UIController::ShowDesktopStrip() {
    const engine::ui::Widget* controls = ingame.Find("Controls");
    // Depends on both the active flag and touchControlsShown_, so whichever of the two changes has
    // to call this again.
    desktopStrip.Show(controls != nullptr && controls->activeSelf() && !touchControlsShown_);
}

void UIController::Start() {
    RegisterListeners();
    hudComboKill.Init();
    hudBoss.Init();
    hudQuest.Init();
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    ingame.SetActive("Top/Campaign", campaign);
    // Also run outside the campaign, where it hides the booster icons and the HP button.
    ActiveBoosters();
    if (campaign) hudSelectBooster.Open();
    if (GameData::Instance().mode == GameMode::Survival) {
        uiModeSurvival.Init();
        hudSurvivalGuide.Open();
    }
}

// Each listener is registered under this controller as its owner, which lets OnDestroy remove them
// all in one call. The callbacks capture `this` and must not outlive it.
void UIController::RegisterListeners() {
    RegisterListener<EventID::SelectBoosterDone>(this, [this] { ActiveBoosters(); });
    RegisterListener<EventID::ToggleAutoFire>(this, [this] { OnToggleAutoFire(); });
    RegisterListener<EventID::GameStart>(this, [this] { OnGameStart(); });
    RegisterListener<EventID::ReviveByGem>(this, [this] { ActiveIngameUI(true); });
    RegisterListener<EventID::ReviveByAds>(this, [this] { ActiveIngameUI(true); });
    RegisterListener<EventID::GetComboKill>(this, [this](int n) { hudComboKill.UpdateComboKills(n); });
    RegisterListener<EventID::ShowInfoBossMegatron>(this, [this] { hudBoss.ShowInfoBossMegatron(); });
    RegisterListener<EventID::SelectBooster>(this,
                                             [this](const StaticBoosterData& d) { hudSelectBooster.OnSelectBooster(d); });
    RegisterListener<EventID::ConsumeCoin>(this, [this](int amount) { hudSelectBooster.OnConsumeCoin(amount); });
    RegisterListener<EventID::BuyBooster>(this, [this](BoosterType t) { hudSelectBooster.OnBuyBooster(t); });
}

void UIController::Update() {
    // Fingers are looked for only while the controls are hidden, and the mouse does not count as
    // one. Once shown, this loop does not hide them again. With the setting at Off a touch is
    // still noted, but Shown keeps answering false.
    if (!touchControlsShown_) {
        for (const engine::Pointer& p : engine::Input::Pointers())
            if (p.id != engine::Pointer::kMouseId && p.down) TouchControls::NoteTouch();
        if (TouchControls::Shown(touchSetting_, TouchControls::TouchSeen())) ShowTouchControls(true);
    }
    desktopStrip.RefreshKeys();
    hudComboKill.Tick(engine::Time::deltaTime());
    GameController* gc = GameController::Current();
    // Taken before ScreenKeys runs, so a key that resumes the run in this frame still meets the
    // paused state here and cannot open the pause screen again.
    const bool playing = gc != nullptr && gc->IsGameStarted && !gc->IsPaused;
    // The on-screen button arrives here too, as the virtual input it presses.
    if (engine::Input::GetButtonDown(N::kHpBooster) && playing) UseBoosterHP();
    if (engine::Input::GetButtonDown(N::kSkill) && playing) PostEvent<EventID::DevazActiveSkill>(this);
    // ScreenKeys has to stay first in this condition: it does the work of the open screen's keys
    // on every frame, and the later tests would otherwise cut it off.
    if (!ScreenKeys() && engine::Input::GetButtonDown(N::kPause) && playing) hudPause.Open();
    // The health bar follows the soldier.
    if (gc != nullptr)
        if (auto* unit = dynamic_cast<BaseUnit*>(gc->Player()); unit != nullptr && unit->stats.MaxHp() > 0)
            UpdatePlayerHpBar(unit->stats.hp / unit->stats.MaxHp());
}

bool UIController::ScreenKeys() {
    // Keys and pads work the open screen as its main buttons would: Submit is the way on, Back
    // the way out. While the player moves a visible focus, Enter presses the focused button
    // instead, and only that.
    const bool submit = engine::Input::GetButtonDown(N::kSubmit) && !engine::ui::UiCanvas::FocusShown();
    const bool back = engine::Input::GetButtonDown(N::kBack);
    // The first shown screen in this order takes the keys and the rest get none, even if the
    // pressed key means nothing to it.
    if (hudSelectBooster.IsShown()) {
        if (submit) hudSelectBooster.ClosePowerUpAndStartGame();
        if (back) hudSelectBooster.Home();
        return true;
    }
    if (hudSaveMe.IsShown()) {
        if (submit) hudSaveMe.ReviveByGem();
        if (back) hudSaveMe.Close();
        return true;
    }
    if (hudSurvivalGuide.IsShown()) {
        if (submit) hudSurvivalGuide.Start();
        if (back) BackToMainMenu();
        return true;
    }
    if (hudSurvivalResult.IsShown()) {
        if (submit || back) hudSurvivalResult.MainMenu();
        return true;
    }
    if (hudPause.IsShown()) {
        // The pause key closes the screen it opened. Submit is left without effect here.
        if (back || engine::Input::GetButtonDown(N::kPause)) hudPause.Resume();
        return true;
    }
    if (hudWin.IsShown() || hudLose.IsShown()) {
        if (submit) Retry();
        if (back) BackToMainMenu();
        return true;
    }
    // With no screen open, Update may use the pause key.
    return false;
}

void UIController::OnGameStart() {
    ActiveIngameUI(true);
    if (GameData::Instance().mode == GameMode::Campaign) hudQuest.ShowForAWhile();
    ShowLevel();
    UpdatePlayerHpBar(1);
}

void UIController::ShowLevel() {
    // Level 0 stands when there is no ready profile or the chosen soldier has no record; the level
    // is asked for only after count() has found the id.
    int level = 0;
    if (ProfileManager::IsReady()) {
        auto& soldiers = PlayerRecords::Instance().playerDevaz;
        int id = ProfileManager::userProfile().devazId;
        if (soldiers.count(id)) level = soldiers.GetDevazLevel(id);
    }
    ingame.SetText("Top/TextLevelDevaz", engine::Format("Lv: {0}", {level}));
}

void UIController::ActiveIngameUI(bool active) {
    ingame.SetActive("Controls", active);
    ShowDesktopStrip();
    // Inputs held at the moment the controls go off are let go here; otherwise a fire button under
    // the finger could leave the soldier shooting.
    if (!active) engine::Input::ReleaseAllVirtual();
}

void UIController::UpdateCoinCollectedText(int coins) {
    ingame.SetText("Top/Campaign/TextCoinCollected", engine::Format("{0:n0}", {coins}));
}

void UIController::UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo) {
    readouts_.normalGun = isUsingNormalGun;
    readouts_.specialAmmo = specialAmmo;
    DrawReadouts();
}

void UIController::UpdateGrenadeText(int count) {
    readouts_.grenades = count;
    DrawReadouts();
}

// Negative values are raised to 0 for the campaign text, while the survival screen receives them
// unchanged.
void UIController::UpdateGameTime(int minutes, int seconds) {
    ingame.SetText("Top/Campaign/TextGameTime",
                   engine::Format("{0:00}:{1:00}", {std::max(0, minutes), std::max(0, seconds)}));
    uiModeSurvival.SetTextTime(minutes, seconds);
}

void UIController::UpdatePlayerHpBar(float fraction) {
    if (auto* bar = ingame.FindImage("Top/HpPlayer/Fill")) bar->SetFillAmount(engine::mathf::Clamp01(fraction));
}

// Switches only the usable and cooling flags; the fill and the seconds text keep their last
// values.
void UIController::SetCooldownButtonGrenade(bool isDone) {
    readouts_.grenadeUsable = isDone;
    readouts_.grenadeCooling = !isDone;
    DrawReadouts();
}

// A fill of 0.25 leaves the button unusable and its cooldown image three quarters full, with the
// seconds shown. At 1 or more the button is usable, the image is hidden and the text is cleared.
void UIController::SetCooldownGrenade(float fill, std::string_view text) {
    const bool done = fill >= 1;
    readouts_.grenadeUsable = done;
    readouts_.grenadeCooling = !done;
    readouts_.grenadeCooldown = engine::mathf::Clamp01(fill);
    readouts_.grenadeSeconds = done ? std::string() : std::string(text);
    DrawReadouts();
}

void UIController::EnableSwitchGun(bool enabled) {
    readouts_.switchGunUsable = enabled;
    DrawReadouts();
}

void UIController::SetAutoFireButton(bool on) {
    // The setter works by toggling, so a call with the present state must stop here or it would
    // flip the button the wrong way.
    if (readouts_.autoFire == on) return;
    OnToggleAutoFire();
}

void UIController::ShowLowHpOverlay(bool on) {
    ingame.SetActive("AlarmRedScreen", on);
}

void UIController::PlayHitFlash() {
    ingame.SetActive("TakeDamageScreen", true);
    Invoke("HideHitFlash", kHitFlashSeconds, [this] { ingame.SetActive("TakeDamageScreen", false); });
}

// Changes usability alone: a cooldown being shown stays on screen.
void UIController::ActiveButtonGrenade(bool active) {
    readouts_.grenadeUsable = active;
    DrawReadouts();
}

// Both arrows are set each time, so a change of direction does not leave the old one showing. The
// timer hides both, whichever was shown.
void UIController::ShowArrowGo(bool isRight) {
    ingame.SetActive("ArrowGoRight", isRight);
    ingame.SetActive("ArrowGoLeft", !isRight);
    Invoke("HideArrows", kArrowSeconds, [this] {
        ingame.SetActive("ArrowGoRight", false);
        ingame.SetActive("ArrowGoLeft", false);
    });
}

void UIController::SetSkillIcon(int skillId) {
    // The skill's picture on the skill tree; without one the button keeps its plain look.
    SpritePtr icon = GameResourcesUtils::GetSkillUnlockImage(skillId);
    if (auto* b = ingame.FindButton("Controls/BtnSkill"); b != nullptr && icon) b->SetSprite(icon->resourcePath);
    readouts_.skillId = skillId;
    DrawReadouts();
}

void UIController::ShowSkillButton(bool shown) {
    readouts_.skillShown = shown;
    DrawReadouts();
}

void UIController::EnableSkill(bool enabled) {
    readouts_.skillReady = enabled;
    // A ready skill counts as fully recharged. Disabling leaves the fill as it is, for
    // SetCooldownSkill to drive.
    if (enabled) readouts_.skillCooldown = 1;
    DrawReadouts();
}

void UIController::SetCooldownSkill(float fill) {
    readouts_.skillCooldown = fill;
    DrawReadouts();
}

void UIController::SetTextCooldownSkill(float seconds) {
    // Rounded up, so 2.1 s reads 3 and the last fraction of a second reads 1, with 0 only when no
    // time is left.
    readouts_.skillSeconds = static_cast<int>(std::ceil(seconds));
    DrawReadouts();
}

// Runs at Start and again when the booster selection is done, so the final choice replaces the
// first result. It also resets the HP booster count, which would give back a booster already used
// if called during a run.
void UIController::ActiveBoosters() {
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    const auto& sel = PlayerRecords::Instance().selectingBoosters;
    auto has = [&](BoosterType t) { return std::find(sel.begin(), sel.end(), t) != sel.end(); };
    for (BoosterType t : HudSelectBooster::kKinds)
        ingame.SetActive("Top/ActiveBoosters/" + std::string(EnumName(t)), campaign && has(t));
    // Selecting the HP booster grants one use for the run, whatever the player owns.
    totalBoosterHP = campaign && has(BoosterType::Hp) ? 1 : 0;
    readouts_.hpBoosterShown = campaign;
    readouts_.hpBoosters = totalBoosterHP;
    readouts_.hpBoosterUsable = totalBoosterHP > 0;
    DrawReadouts();
}

bool UIController::UseBoosterHP() {
    // The button and the key share this guard: one heal per booster, never below zero.
    if (buttonUseBoosterHP.isDisabled() || totalBoosterHP <= 0) return false;
    // The count and the buttons are brought up to date before the event goes out, so a listener
    // that reads the HUD sees the booster as spent.
    --totalBoosterHP;
    readouts_.hpBoosters = totalBoosterHP;
    readouts_.hpBoosterUsable = totalBoosterHP > 0;
    DrawReadouts();
    PostEvent<EventID::UseBoosterHP>(this);
    return true;
}

// Flips the stored state, then swaps the picture on the button; DrawReadouts carries the change to
// the fire button and the desktop strip.
void UIController::OnToggleAutoFire() {
    readouts_.autoFire = !readouts_.autoFire;
    if (auto* b = ingame.FindButton("Controls/BtnAutoFire"))
        b->SetSprite(readouts_.autoFire ? "Sprites/UI/auto_fire_on" : "Sprites/UI/auto_fire_off");
    DrawReadouts();
}

// Setters change readouts_ and call this in place of touching widgets, which keeps the two looks
// from drifting apart. The touch buttons are drawn even while hidden, so they are up to date when
// a finger brings them back.
void UIController::DrawReadouts() {
    DrawTouchReadouts();
    desktopStrip.Draw(readouts_);
}

void UIController::DrawTouchReadouts() {
    const ControlReadouts& r = readouts_;
    SetUsable(buttonThrowGrenade, r.grenadeUsable);
    ingame.SetText("Controls/BtnGrenade/TextNumberOfGrenade", engine::Format("x{0:n0}", {r.grenades}));
    ingame.SetActive("Controls/BtnGrenade/ImageCooldown", r.grenadeCooling);
    ingame.SetActive("Controls/BtnGrenade/TextCooldown", r.grenadeCooling);
    // The image covers the part still to wait, the reverse of the stored progress: 0.25 done gives
    // a fill of 0.75.
    if (auto* img = ingame.FindImage("Controls/BtnGrenade/ImageCooldown")) img->SetFillAmount(1 - r.grenadeCooldown);
    ingame.SetText("Controls/BtnGrenade/TextCooldown", r.grenadeCooling ? r.grenadeSeconds : std::string());

    SetUsable(buttonSwitchGun, r.switchGunUsable);
    ingame.SetActive("Controls/BtnSwitchGun/InfinityAmmo", r.normalGun);
    ingame.SetActive("Controls/BtnSwitchGun/TextSpecialGunAmmo", !r.normalGun);
    // With the normal gun the ammo text is hidden, so its old content can stay.
    if (!r.normalGun)
        ingame.SetText("Controls/BtnSwitchGun/TextSpecialGunAmmo", engine::Format("x{0:n0}", {r.specialAmmo}));

    // The count shows only while more than one booster is left.
    ingame.SetActive("Controls/BtnBoosterHP", r.hpBoosterShown);
    SetUsable(buttonUseBoosterHP, r.hpBoosterUsable);
    ingame.SetText("Controls/BtnBoosterHP/TextRemaining",
                   r.hpBoosters > 1 ? engine::Format("x{0:n0}", {r.hpBoosters}) : std::string());

    // Auto fire makes the manual button needless, so it goes away while that is on.
    ingame.SetActive("Controls/BtnFire", !r.autoFire);

    ingame.SetActive("Controls/BtnSkill", r.skillShown);
    if (auto* b = ingame.FindButton("Controls/BtnSkill")) {
        // Both flags follow readiness: a skill that is still charging neither acts nor catches the
        // pointer.
        b->interactable = r.skillReady;
        b->raycastTarget = r.skillReady;
        // Ready overrides the stored fill, so the button looks full even if the last cooldown
        // value fell short of 1.
        b->SetFillAmount(r.skillReady ? 1 : r.skillCooldown);
    }
    ingame.SetActive("Controls/BtnSkill/TextCooldown", !r.skillReady);
    ingame.SetText("Controls/BtnSkill/TextCooldown", std::to_string(r.skillSeconds));
}

void UIController::ShowNotice(std::string text) {
    notice.SetText("Box/TextNotice", std::move(text));
    notice.Show(true);
    // Drops the hide still pending from an earlier notice. With notices at 0 s and 2 s, that timer
    // would take the second one down at 2.5 s; now it stays until 4.5 s.
    CancelInvoke("Notice");
    InvokeRealtime("Notice", kNoticeSeconds, [this] { notice.Show(false); });
}

void UIController::BackToMainMenu() {
    HudNavigation::Home();
}

void UIController::Retry() {
    HudScreen::PlayClick();
    HudNavigation::Retry();
}

#ifdef RUSHFIRE_DEVELOPER
// Ends the run through the GameEnd event, leaving the outcome to its listeners.
void UIController::InstantEndGame(bool isWin) {
    PostEvent<EventID::GameEnd>(this, isWin);
}
#endif

// The panel pointer and the callbacks all lead into this object, so they are taken back before it
// goes. Releasing the virtual inputs keeps a button held at the end of a run from staying pressed
// in the next scene.
void UIController::OnDestroy() {
    if (engine::Scene* scene = gameObject()->scene()) scene->Withdraw<BossPanel>(&hudBoss);
    EventDispatcher::Instance().RemoveListeners(this);
    engine::Input::ReleaseAllVirtual();
}

}  // namespace game
