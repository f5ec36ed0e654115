#pragma once
// The stage card: "STAGE 1.1 - NORMAL" when the run starts, with up to three goal lines
// (description, progress, a tick when complete). Shown for a few seconds as play begins.
#include <string>

#include "gameplay/hud/HudScreen.h"

namespace game {

class HudQuest : public HudScreen {
public:
    static constexpr int kLines = 3;
    static constexpr float kShowSeconds = 3;
    static constexpr float kTitleHeight = 84, kLineHeight = 56;

    // "Stage {0} - {1}" of the current stage, upper case.
    static std::string StageNameText();
    void Init();
    void SetLine(int index, const std::string& description, const std::string& progress, bool complete);
    void ShowForAWhile();
    int ShownLines() const;

protected:
    void OnBind() override;

private:
    void Fit();
};

}  // namespace game
