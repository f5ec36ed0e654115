/*
 * Sets up a run that tests can steer and observe. MakeRun places two recording modes and then the
 * controller, which picks one of them; events and controller calls afterwards reach that mode and
 * the registered units, whose counters and holds the tests read. Time passes only as Frames steps
 * the engine, a sixtieth of a second at a time.
 */
#pragma once
// The sandbox per test with a scene holding the run object, and stand-ins for a mode and for
// units.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/BaseModeController.h"
#include "gameplay/GameController.h"
#include "level/RunUnit.h"
#include "profile/static/GameData.h"

namespace gameplay_test {

using namespace game;

// The overridden calls just leave a record, while other behaviour, such as the pause, comes from
// BaseModeController.
class StandInMode : public BaseModeController {
public:
    GameMode kind = GameMode::Campaign;
    int inits = 0, starts = 0, finishes = 0, deaths = 0, revives = 0;
    // Results in the order they came, so a second end shows up as an extra entry.
    std::vector<bool> ends;
    GameMode ModeKind() const override { return kind; }
    void InitMode() override { ++inits; }
    void StartGame() override { ++starts; }
    void EndGame(bool isWin) override { ends.push_back(isWin); }
    void OnFinishStage() override { ++finishes; }
    void OnPlayerDie() override { ++deaths; }
    void OnPlayerRevive() override { ++revives; }
};

class StandInUnit : public engine::Component, public IRunUnit {
public:
    UnitHolds holds;
    bool boat = false;
    int deactivated = 0;
    // Hands out the unit's own holds by reference, so a freeze by the controller can be read from
    // the field.
    UnitHolds& Holds() override { return holds; }
    bool IsBoat() const override { return boat; }
    void Deactive() override { ++deactivated; }
};

class GameplayTest : public game::test::GameSandboxTest {
protected:
    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    // Both modes in the scene, then the run object, as the scene's author places them.
    GameController* MakeRun() {
        campaign = scene().CreateGameObject("Campaign")->AddComponent<StandInMode>();
        survival = scene().CreateGameObject("Survival")->AddComponent<StandInMode>();
        // Must be set before the controller is added, since it chooses its mode right then.
        // GameData's mode has to be set before MakeRun for the same reason.
        survival->kind = GameMode::Survival;
        return scene().CreateGameObject("GameController")->AddComponent<GameController>();
    }
    // Creates the unit without registering it; a test calls AddUnit when it wants the run to know
    // it.
    StandInUnit* Unit(const char* name, const char* tag = "Untagged") {
        engine::GameObject* go = scene().CreateGameObject(name);
        go->SetTag(tag);
        return go->AddComponent<StandInUnit>();
    }
    // The mode that was not chosen is destroyed, so its pointer must not be used after the next
    // frame.
    StandInMode* campaign = nullptr;
    StandInMode* survival = nullptr;
};

}  // namespace gameplay_test
