#pragma once
// The run fields of the process-wide game data: what the front end hands the next run. They
// join GameData (profile/static/GameData.h) in their own section once that holder settles.
#include "foundation/GameEnums.h"
#include "level/StageData.h"

namespace game {

struct GameRunData {
    GameMode mode = GameMode::Campaign;
    StageData currentStage;
    bool isAutoFire = false;         // kept across runs
    bool isAutoCollectCoin = false;  // coins fly to the soldier by themselves
    bool isShowingTutorial = false;
    BoosterType survivalUsingBooster = BoosterType::None;

    static GameRunData& Instance() {
        static GameRunData data;
        return data;
    }
};

}  // namespace game
