#pragma once
// The stage panel over the world map: "STAGE {0}", the three difficulties (locked above the
// highest playable one, ticked once passed, the selected one highlighted), the stage's stars,
// the rewards of the selected difficulty and Play, which starts the campaign run.
#include <string>

#include "foundation/GameEnums.h"
#include "frontend/menu/MenuRules.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class StageInformation : public HudScreen {
public:
    static constexpr const char* kDifficultyPaths[3] = {"Window/Difficulty/Normal", "Window/Difficulty/Hard",
                                                        "Window/Difficulty/Crazy"};

    std::string stageId;
    Difficulty selectingDifficulty = Difficulty::Normal;
    StagePanelState state;
    RewardList shownRewards;

    void Open(const std::string& stageNameId);
    void SelectDifficulty(Difficulty difficulty);
    void Play();
    void StartMission();
    void Close();

protected:
    void OnBind() override;

private:
    void Refresh();
    void FillRewards();
};

}  // namespace game
