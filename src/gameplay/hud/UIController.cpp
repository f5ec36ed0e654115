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
}  // namespace

UIController* UIController::Current() {
    return Singleton<UIController>::Exists() ? Singleton<UIController>::Instance() : nullptr;
}

void UIController::Awake() {
    Singleton<UIController>::Claim(this);
    if (engine::Scene* scene = gameObject()->scene()) scene->Provide<BossPanel>(&hudBoss, this);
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
        screen.BindOnFirstUse([this, &screen, path] { return LoadInPlace(screen, path); }, this);
    };
    load(ingame, "UI/Hud/Ingame");
    load(hudComboKill, "UI/Hud/ComboKill");
    // Screens stack bottom first: the stage's quest banner stays under the boss panel and popups.
    load(hudQuest, "UI/Hud/Quest");
    load(hudBoss, "UI/Hud/Boss");
    later(hudPause, "UI/Hud/Pause");
    load(hudSelectBooster, "UI/Hud/SelectBooster");
    later(hudSaveMe, "UI/Hud/SaveMe");
    later(hudWin, "UI/Hud/Win");
    later(hudLose, "UI/Hud/Lose");
    load(notice, "UI/Hud/Notice");
    notice.Show(false);
    auto show = [this](bool on) { ActiveIngameUI(on); };
    hudSaveMe.activeIngameUI = show;
    hudWin.activeIngameUI = show;
    hudLose.activeIngameUI = show;
    hudPause.activeIngameUI = show;
}

engine::ui::Widget* UIController::LoadInPlace(const HudScreen& screen, const char* path) {
    // The stack, bottom first.
    const HudScreen* const stack[] = {&ingame,           &hudComboKill, &hudQuest, &hudBoss,  &hudPause,
                                      &hudSelectBooster, &hudSaveMe,    &hudWin,   &hudLose,  &notice};
    engine::ui::Widget* made = canvas_->LoadScreen(path);
    bool above = false;
    for (const HudScreen* s : stack) {
        if (above && s->root() != nullptr) canvas_->AddScreen(canvas_->RemoveScreen(s->root()));
        if (s == &screen) above = true;
    }
    return made;
}

void UIController::BindControls() {
    for (const HeldButton& h : kHeldButtons) {
        auto* b = ingame.FindButton(h.path);
        if (b == nullptr) continue;
        std::string input(h.input);
        b->onPress = [input] { engine::Input::PressVirtualButton(input); };
        b->onRelease = [input] { engine::Input::ReleaseVirtualButton(input); };
    }
    buttonSwitchGun.Bind(ingame.FindButton("Controls/BtnSwitchGun"));
    buttonThrowGrenade.Bind(ingame.FindButton("Controls/BtnGrenade"));
    buttonUseBoosterHP.Bind(ingame.FindButton("Controls/BtnBoosterHP"));
    ActiveIngameUI(false);
    touchSetting_ = TouchControls::Read();
    ShowTouchControls(TouchControls::Shown(touchSetting_, TouchControls::TouchSeen()));
}

void UIController::ShowTouchControls(bool shown) {
    touchControlsShown_ = shown;
    if (engine::ui::Widget* controls = ingame.Find("Controls")) {
        controls->alpha = shown ? 1.0f : 0.0f;
        controls->blocksRaycasts = shown;
        controls->interactable = shown;
    }
}

void UIController::Start() {
    RegisterListeners();
    hudComboKill.Init();
    hudBoss.Init();
    hudQuest.Init();
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    ingame.SetActive("Top/Campaign", campaign);
    ActiveBoosters();
    if (campaign) hudSelectBooster.Open();
}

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
    if (!touchControlsShown_) {
        for (const engine::Pointer& p : engine::Input::Pointers())
            if (p.id != engine::Pointer::kMouseId && p.down) TouchControls::NoteTouch();
        if (TouchControls::Shown(touchSetting_, TouchControls::TouchSeen())) ShowTouchControls(true);
    }
    hudComboKill.Tick(engine::Time::deltaTime());
    GameController* gc = GameController::Current();
    const bool playing = gc != nullptr && gc->IsGameStarted && !gc->IsPaused;
    if (engine::Input::GetButtonDown(N::kHpBooster) && playing) UseBoosterHP();
    if (engine::Input::GetButtonDown(N::kSkill) && playing) PostEvent<EventID::DevazActiveSkill>(this);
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
    if (hudPause.IsShown()) {
        if (back || engine::Input::GetButtonDown(N::kPause)) hudPause.Resume();
        return true;
    }
    if (hudWin.IsShown() || hudLose.IsShown()) {
        if (submit) Retry();
        if (back) BackToMainMenu();
        return true;
    }
    return false;
}

void UIController::OnGameStart() {
    ActiveIngameUI(true);
    if (GameData::Instance().mode == GameMode::Campaign) hudQuest.ShowForAWhile();
    ShowLevel();
    UpdatePlayerHpBar(1);
}

void UIController::ShowLevel() {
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
    if (!active) engine::Input::ReleaseAllVirtual();
}

void UIController::UpdateCoinCollectedText(int coins) {
    ingame.SetText("Top/Campaign/TextCoinCollected", engine::Format("{0:n0}", {coins}));
}

void UIController::UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo) {
    ingame.SetActive("Controls/BtnSwitchGun/InfinityAmmo", isUsingNormalGun);
    ingame.SetActive("Controls/BtnSwitchGun/TextSpecialGunAmmo", !isUsingNormalGun);
    if (!isUsingNormalGun)
        ingame.SetText("Controls/BtnSwitchGun/TextSpecialGunAmmo", engine::Format("x{0:n0}", {specialAmmo}));
}

void UIController::UpdateGrenadeText(int count) {
    ingame.SetText("Controls/BtnGrenade/TextNumberOfGrenade", engine::Format("x{0:n0}", {count}));
}

void UIController::UpdateGameTime(int minutes, int seconds) {
    ingame.SetText("Top/Campaign/TextGameTime",
                   engine::Format("{0:00}:{1:00}", {std::max(0, minutes), std::max(0, seconds)}));
}

void UIController::UpdatePlayerHpBar(float fraction) {
    if (auto* bar = ingame.FindImage("Top/HpPlayer/Fill")) bar->SetFillAmount(engine::mathf::Clamp01(fraction));
}

void UIController::SetCooldownButtonGrenade(bool isDone) {
    if (isDone)
        buttonThrowGrenade.Enable();
    else
        buttonThrowGrenade.Disable();
    ingame.SetActive("Controls/BtnGrenade/ImageCooldown", !isDone);
    ingame.SetActive("Controls/BtnGrenade/TextCooldown", !isDone);
}

void UIController::SetCooldownGrenade(float fill, std::string_view text) {
    const bool done = fill >= 1;
    SetCooldownButtonGrenade(done);
    if (auto* img = ingame.FindImage("Controls/BtnGrenade/ImageCooldown")) img->SetFillAmount(1 - engine::mathf::Clamp01(fill));
    ingame.SetText("Controls/BtnGrenade/TextCooldown", std::string(done ? std::string_view() : text));
}

void UIController::EnableSwitchGun(bool enabled) {
    if (enabled)
        buttonSwitchGun.Enable();
    else
        buttonSwitchGun.Disable();
}

void UIController::SetAutoFireButton(bool on) {
    if (autoFire_ == on) return;
    OnToggleAutoFire();
}

void UIController::ShowLowHpOverlay(bool on) {
    ingame.SetActive("AlarmRedScreen", on);
}

void UIController::PlayHitFlash() {
    ingame.SetActive("TakeDamageScreen", true);
    Invoke("HideHitFlash", kHitFlashSeconds, [this] { ingame.SetActive("TakeDamageScreen", false); });
}

void UIController::ActiveButtonGrenade(bool active) {
    if (active)
        buttonThrowGrenade.Enable();
    else
        buttonThrowGrenade.Disable();
}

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
}

void UIController::ShowSkillButton(bool shown) {
    ingame.SetActive("Controls/BtnSkill", shown);
}

void UIController::EnableSkill(bool enabled) {
    if (auto* b = ingame.FindButton("Controls/BtnSkill")) {
        b->interactable = enabled;
        b->raycastTarget = enabled;
        if (enabled) b->SetFillAmount(1);
    }
    ingame.SetActive("Controls/BtnSkill/TextCooldown", !enabled);
}

void UIController::SetCooldownSkill(float fill) {
    if (auto* b = ingame.FindButton("Controls/BtnSkill")) b->SetFillAmount(fill);
}

void UIController::SetTextCooldownSkill(float seconds) {
    ingame.SetText("Controls/BtnSkill/TextCooldown", std::to_string(static_cast<int>(std::ceil(seconds))));
}

void UIController::ActiveBoosters() {
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    const auto& sel = PlayerRecords::Instance().selectingBoosters;
    auto has = [&](BoosterType t) { return std::find(sel.begin(), sel.end(), t) != sel.end(); };
    for (BoosterType t : HudSelectBooster::kKinds)
        ingame.SetActive("Top/ActiveBoosters/" + std::string(EnumName(t)), campaign && has(t));
    ingame.SetActive("Controls/BtnBoosterHP", campaign);
    ingame.SetText("Controls/BtnBoosterHP/TextRemaining", "");
    if (campaign && has(BoosterType::Hp)) {
        totalBoosterHP = 1;
        buttonUseBoosterHP.Enable();
    } else {
        totalBoosterHP = 0;
        buttonUseBoosterHP.Disable();
    }
}

bool UIController::UseBoosterHP() {
    // The button and the key share this guard: one heal per booster, never below zero.
    if (buttonUseBoosterHP.isDisabled() || totalBoosterHP <= 0) return false;
    --totalBoosterHP;
    ingame.SetText("Controls/BtnBoosterHP/TextRemaining",
                   totalBoosterHP > 0 ? engine::Format("x{0:n0}", {totalBoosterHP}) : std::string());
    if (totalBoosterHP <= 0) buttonUseBoosterHP.Disable();
    PostEvent<EventID::UseBoosterHP>(this);
    return true;
}

void UIController::OnToggleAutoFire() {
    autoFire_ = !autoFire_;
    if (auto* b = ingame.FindButton("Controls/BtnAutoFire"))
        b->SetSprite(autoFire_ ? "Sprites/UI/auto_fire_on" : "Sprites/UI/auto_fire_off");
    ingame.SetActive("Controls/BtnFire", !autoFire_);
}

void UIController::ShowNotice(std::string text) {
    notice.SetText("Box/TextNotice", std::move(text));
    notice.Show(true);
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
void UIController::InstantEndGame(bool isWin) {
    PostEvent<EventID::GameEnd>(this, isWin);
}
#endif

void UIController::OnDestroy() {
    if (engine::Scene* scene = gameObject()->scene()) scene->Withdraw<BossPanel>(&hudBoss);
    EventDispatcher::Instance().RemoveListeners(this);
    engine::Input::ReleaseAllVirtual();
}

}  // namespace game
