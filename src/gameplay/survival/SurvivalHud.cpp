/*
 * Writes the survival run's figures into named widgets and turns button clicks into callbacks or
 * posted events. Each screen loads itself when it is opened, and its binding step wires the
 * buttons and leaves it hidden. The guide's start posts StartFirstWave and the wave label's timer
 * posts LabelWaveAnimateComplete, so the run's progress depends on these screens. The figures are
 * handed in by the callers; nothing is counted here.
 */
#include "gameplay/survival/SurvivalHud.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/support/HudSupport.h"

namespace game {

void UIModeSurvival::OnBind() {
    // A button that is not found is left unwired and the rest of the binding goes on.
    if (auto* b = FindButton("BtnToggleSupport")) b->onClick = [this] {
        PlayClick();
        ToggleShowGroupSupport();
    };
    if (auto* b = FindButton("BtnNextWave")) b->onClick = [this] { NextWave(); };
#ifdef RUSHFIRE_DEVELOPER
    SetActive("BtnNextWave", true);
#else
    SetActive("BtnNextWave", false);
#endif
    Show(false);
}

void UIModeSurvival::Init() {
    if (!Load()) return;
    Show(true);
    SetTextWave(0);
    SetScoreText(0);
    SetTextTime(0, 0);
    HideNotice();
    SetActive("LabelWaveComplete", false);
    if (supports != nullptr && supports->Load()) supports->Init();
}

void UIModeSurvival::SetTextWave(int wave) {
    // Before the first wave there is no number to show.
    SetText("Top/TextWave", wave >= 1 ? engine::Format("WAVE {0}", {wave}) : std::string());
}

void UIModeSurvival::SetScoreText(int score) {
    SetText("Top/TextScore", engine::Format("{0:n0}", {score}));
}

void UIModeSurvival::SetTextTime(int minutes, int seconds) {
    // Negative parts are shown as 0 and both are padded to two digits: 1 and 15 give "01:15".
    SetText("Top/TextGameTime", engine::Format("{0:00}:{1:00}", {minutes < 0 ? 0 : minutes, seconds < 0 ? 0 : seconds}));
}

void UIModeSurvival::ShowNotice(std::string text) {
    SetText("TextNotice", std::move(text));
    SetActive("TextNotice", true);
}

void UIModeSurvival::HideNotice() {
    SetActive("TextNotice", false);
}

bool UIModeSurvival::IsNoticeShown() const {
    const engine::ui::Widget* w = Find("TextNotice");
    // The widget's own active flag can stay set while the whole screen is hidden, so both are
    // asked.
    return IsShown() && w != nullptr && w->activeSelf();
}

bool UIModeSurvival::IsCompleteShown() const {
    const engine::ui::Widget* w = Find("LabelWaveComplete");
    return IsShown() && w != nullptr && w->activeSelf();
}

void UIModeSurvival::ShowComplete() {
    // Shown again from the start: a label still up is taken down first.
    SetActive("LabelWaveComplete", false);
    SetActive("LabelWaveComplete", true);
    engine::Component* run = owner();
    // Without an owner there is nothing to run the timer, so the event goes out at once; the next
    // countdown waits for it.
    if (run == nullptr) {
        EventDispatcher::Instance().PostEvent<EventID::LabelWaveAnimateComplete>(nullptr);
        return;
    }
    // A timer still pending is dropped, so two calls close together post one event: shown at 0 and
    // again at 1.5 seconds, the label ends at 3.5.
    run->CancelInvoke("LabelWaveComplete");
    run->Invoke("LabelWaveComplete", kLabelSeconds, [this, run] {
        // The label goes down before the event, whose listeners may start the next countdown at
        // once.
        SetActive("LabelWaveComplete", false);
        EventDispatcher::Instance().PostEvent<EventID::LabelWaveAnimateComplete>(run);
    });
}

void UIModeSurvival::ToggleShowGroupSupport() {
    if (supports == nullptr || supports->root() == nullptr) return;
    supports->Show(!supports->IsShown());
}

void UIModeSurvival::NextWave() {
    if (nextWave) nextWave();
}

void HudSurvivalGuide::OnBind() {
    if (auto* b = FindButton("Popup/BtnStart")) b->onClick = [this] { Start(); };
    Show(false);
}

void HudSurvivalGuide::Open() {
    if (!Load()) return;
    Show(true);
    if (activeIngameUI) activeIngameUI(false);
}

bool HudSurvivalGuide::Start() {
    // Hiding the guide makes a second click fail this test, so one opening posts StartFirstWave
    // once.
    if (!IsShown()) return false;
    Show(false);
    PlaySfx("sfx_start_mission");
    EventDispatcher::Instance().PostEvent<EventID::StartFirstWave>(owner());
    return true;
}

void HudSurvivalResult::OnBind() {
    if (auto* b = FindButton("Popup/BtnMainMenu")) b->onClick = [this] { MainMenu(); };
    Show(false);
}

void HudSurvivalResult::Open(const SurvivalResultData& data, int seasonScore) {
    if (!Load()) return;
    auto n0 = [](int v) { return engine::Format("{0:n0}", {v}); };
    const char* p = "Popup/";
    SetText(std::string(p) + "TextWave", engine::Format("WAVE {0}", {data.numberWave}));
    SetText(std::string(p) + "Rows/SoldierKill", n0(data.soldierKill));
    SetText(std::string(p) + "Rows/SoldierScore", n0(data.soldierScore));
    SetText(std::string(p) + "Rows/VehicleKill", n0(data.vehicleKill));
    SetText(std::string(p) + "Rows/VehicleScore", n0(data.vehicleScore));
    SetText(std::string(p) + "Rows/BossKill", n0(data.bossKill));
    SetText(std::string(p) + "Rows/BossScore", n0(data.bossScore));
    SetText(std::string(p) + "Rows/ComboKill", n0(data.highestComboKill));
    SetText(std::string(p) + "Rows/ComboKillScore", n0(data.highestComboKill));
    SetText(std::string(p) + "Rows/TimeScore", n0(data.timeScore));
    SetText(std::string(p) + "TotalScore", n0(data.totalScore));
    SetText(std::string(p) + "SeasonScore", n0(seasonScore));
    SetText(std::string(p) + "CoinReward", n0(data.totalScore));
    // The screen shows only after every row is filled, so figures of an earlier run are not seen.
    Show(true);
    if (activeIngameUI) activeIngameUI(false);
}

void HudSurvivalResult::MainMenu() {
    // A click that arrives while the screen is hidden does nothing.
    if (!IsShown()) return;
    PlayClick();
    if (mainMenu) mainMenu();
}

}  // namespace game
