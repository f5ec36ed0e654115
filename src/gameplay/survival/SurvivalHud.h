#pragma once
// The survival run's screens: the panel over the run (UIModeSurvival: the wave, the score, the
// countdown's notice, the wave-complete label and the support items), the guide that opens the
// run (HudSurvivalGuide) and the result screen (HudSurvivalResult).
#include <functional>
#include <string>

#include "gameplay/hud/HudScreen.h"
#include "gameplay/survival/SurvivalRules.h"

namespace game {

class HudSupport;

// UI/Hud/Survival: "Top/TextWave", "Top/TextScore", "Top/TextGameTime", "TextNotice",
// "LabelWaveComplete", "BtnToggleSupport" and the developer's "BtnNextWave".
class UIModeSurvival : public HudScreen {
public:
    // How long the wave-complete label shows, in seconds of game time, before it posts
    // LabelWaveAnimateComplete.
    static constexpr float kLabelSeconds = 2;

    // The support items' screen, shown and hidden with the toggle.
    HudSupport* supports = nullptr;
    // The skip-wave control (shown only in developer builds).
    std::function<void()> nextWave;

    // A new run: wave 0, score 0, the notice and the label hidden, the support items started.
    void Init();
    void SetTextWave(int wave);
    void SetScoreText(int score);
    void SetTextTime(int minutes, int seconds);
    void ShowNotice(std::string text);
    void HideNotice();
    // Shows the label again; when its time is up it hides and posts LabelWaveAnimateComplete.
    void ShowComplete();
    void ToggleShowGroupSupport();
    void NextWave();
    bool IsNoticeShown() const;
    bool IsCompleteShown() const;

protected:
    void OnBind() override;
};

// UI/Hud/SurvivalGuide: how a survival run goes, and "Popup/BtnStart".
class HudSurvivalGuide : public HudScreen {
public:
    std::function<void(bool)> activeIngameUI;
    void Open();
    // Closes the guide, plays "sfx_start_mission" and posts StartFirstWave; false when it is not open.
    bool Start();

protected:
    void OnBind() override;
};

// UI/Hud/SurvivalResult: the run's counts and scores, the season's score, the coins paid and
// "Popup/BtnMainMenu".
class HudSurvivalResult : public HudScreen {
public:
    std::function<void(bool)> activeIngameUI;
    std::function<void()> mainMenu;
    // Every number with thousands separators; the combo count shows as both the best combo and
    // its score, the total as the coins paid.
    void Open(const SurvivalResultData& data, int seasonScore);
    void MainMenu();

protected:
    void OnBind() override;
};

}  // namespace game
