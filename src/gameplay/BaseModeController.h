#pragma once
// A mode of play (campaign, survival). The game controller picks one at scene start and calls
// its operations; the run's finish and end reach it through the controller, once per run.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEnums.h"

namespace game {

class BaseUnit;

class BaseModeController : public engine::Component {
public:
    virtual GameMode ModeKind() const = 0;

    virtual void InitMode() = 0;
    virtual void StartGame() {}
    virtual void QuitGame() {}
    virtual void EndGame(bool /*isWin*/) {}
    virtual void ReplayGame() {}
    virtual void OnPlayerRevive() {}
    virtual void OnPlayerDie() {}
    // The enemy template of an id; null when the mode has none.
    virtual engine::GameObject* GetEnemyPrefab(int /*id*/) { return nullptr; }
    // A unit an arena's spawn location released (survival); nothing by default.
    virtual void AddUnit(BaseUnit* /*unit*/) {}
    virtual void PauseGame();
    virtual void ResumeGame();
    // The stage was finished (campaign); called once per run.
    virtual void OnFinishStage() {}

    std::string_view TypeName() const override { return "BaseModeController"; }
};

// The two mode controllers placed in the scene.
struct ModeControllerWrapper {
    engine::Handle<BaseModeController> campaignModeController;
    engine::Handle<BaseModeController> survivalModeController;
};

}  // namespace game
