#pragma once
// The pause screen: the stage and difficulty, resume, retry and leave; in a survival run, resume
// and quit.
#include <functional>

#include "gameplay/hud/HudScreen.h"

namespace game {

class HudPause : public HudScreen {
public:
    std::function<void(bool)> activeIngameUI;

    void Open();
    void Pause();
    void Resume();
    void Leave();
    void Retry();
    // The survival popup's quit: posts QuitSurvivalSession (the mode scores the run and leaves).
    void QuitSurvival();

protected:
    void OnBind() override;
};

// "STAGE 1.2 - HARD" and "Stage 1.2 - Hard" in upper case: the stage line of the pause and quest panels.
std::string StageTitle(const char* pattern);

}  // namespace game
