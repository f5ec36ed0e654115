/*
 * Runs the pause panel: Open halts the game and hides the in-game controls, and Resume undoes
 * both. The other buttons hand over to HudNavigation or, in survival, to an event. Pausing goes
 * through the mode controller when there is one, otherwise straight to the time scale.
 */
#include "gameplay/hud/HudPause.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "foundation/EnumTraits.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/HudNavigation.h"
#include "profile/static/GameData.h"

namespace game {

// Fills {0} with the current stage's id and {1} with its difficulty, then puts the whole text in
// capitals, the pattern's own words included.
std::string StageTitle(const char* pattern) {
    const StageData& s = GameData::Instance().currentStage;
    std::string t = engine::Format(pattern, {s.id, std::string(EnumName(s.difficulty))});
    // The character goes in as unsigned because toupper is undefined for negative values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}

void HudPause::OnBind() {
    if (auto* b = FindButton("Popup/BtnResume")) b->onClick = [this] { Resume(); };
    if (auto* b = FindButton("Popup/BtnRetry")) b->onClick = [this] { Retry(); };
    if (auto* b = FindButton("Popup/BtnLeave")) b->onClick = [this] { Leave(); };
    if (auto* b = FindButton("Popup/Survival/BtnQuit")) b->onClick = [this] { QuitSurvival(); };
    Show(false);
}

void HudPause::Open() {
    // A second call while the panel is open does nothing, so the game is not paused twice.
    if (!Load() || IsShown()) return;
    // Any mode other than Campaign gets the survival layout.
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    Show(true);
    SetActive("Popup/Campaign", campaign);
    SetActive("Popup/Survival", !campaign);
    // A survival run is left by its quit, which scores the run; it is not retried.
    SetActive("Popup/BtnRetry", campaign);
    SetActive("Popup/BtnLeave", campaign);
    SetText("Popup/Title", campaign ? StageTitle("STAGE {0} - {1}") : std::string("SURVIVAL"));
    if (activeIngameUI) activeIngameUI(false);
    Pause();
}

void HudPause::Pause() {
    GameController* gc = GameController::Current();
    if (gc != nullptr && gc->modeController.Get() != nullptr)
        gc->modeController.Get()->PauseGame();
    else
        engine::Time::SetTimeScale(0);
}

void HudPause::Resume() {
    // Without an open panel there is no pause of its own to end, so the speed is left alone.
    if (!IsShown()) return;
    PlayClick();
    GameController* gc = GameController::Current();
    if (gc != nullptr && gc->modeController.Get() != nullptr)
        gc->modeController.Get()->ResumeGame();
    else
        engine::Time::SetTimeScale(1);
    Show(false);
    if (activeIngameUI) activeIngameUI(true);
}

void HudPause::Leave() {
    PlayClick();
    // If the menu scene is not registered, the panel stays open and the game stays paused.
    HudNavigation::Home();  // normal speed once the run does leave
}

void HudPause::QuitSurvival() {
    if (!IsShown()) return;
    PlayClick();
    // Only announces the quit; the panel is not hidden and the speed is not restored here.
    EventDispatcher::Instance().PostEvent<EventID::QuitSurvivalSession>(owner());
}

void HudPause::Retry() {
    PlayClick();
    HudNavigation::Retry();
}

}  // namespace game
