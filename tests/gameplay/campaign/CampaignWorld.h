#pragma once
// A campaign run of stage 1.1 on a fresh profile: the GamePlay scene with its map, the campaign
// mode and the HUD, before the booster choice is closed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/EventDispatcher.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "fixtures/sandbox/RunSteps.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "gameplay/campaign/CampaignRun.h"
#include "gameplay/hud/UIController.h"
#include "level/MapUtils.h"
#include "profile/records/ProfileWorld.h"

namespace game::test {

class CampaignWorld : public ProfileWorld, public RunSteps, public BusCounts {
protected:
    void SetUp() override {
        GameSandbox::Open();
        ProfileWorld::SetUp();
        StartRun("1.1", Difficulty::Normal);
    }
    void TearDown() override {
        Clear();
        engine::Runtime::Reset();
        ProfileWorld::TearDown();
        GameSandbox::Close();
    }
    // A new GamePlay scene for the stage, as the menu would start it: the listeners and hooks
    // of the test stay.
    void StartRun(const std::string& stage, Difficulty difficulty) {
        engine::Runtime::Reset();
        engine::test::EngineSandbox::Install();
        GameData::Instance().mode = GameMode::Campaign;
        GameData::Instance().currentStage = StageData{stage, difficulty};
        RegisterGamePlayScene();
        engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
        mode = CampaignRun::Attach(engine::SceneManager::ActiveScene());
        ui = UIController::Current();
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    // The run as it is once the soldier is in (no soldier: the tests drive the run's events).
    static void ToPlaying() {
        ASSERT_TRUE(gc()->RequestState(RunState::Entering));
        ASSERT_TRUE(gc()->RequestState(RunState::Playing));
        gc()->IsGameStarted = true;
        gc()->IsPaused = false;
        UIController::Current()->hudSelectBooster.Close();
    }
    static GameController* gc() { return GameController::Current(); }
    // Every GameEnd posted, in order.
    std::vector<bool>& Ends() {
        if (!endsWatched_) {
            endsWatched_ = true;
            Listen<EventID::GameEnd>([this](bool w) { ends_.push_back(w); });
        }
        return ends_;
    }

    CampaignModeController* mode = nullptr;
    UIController* ui = nullptr;

private:
    std::vector<bool> ends_;
    bool endsWatched_ = false;
};

}  // namespace game::test
