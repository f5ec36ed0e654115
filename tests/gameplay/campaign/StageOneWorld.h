#pragma once
// Stage 1.1 of the campaign in its GamePlay scene on a test profile, for the tests that play it
// with the soldier the profile makes: the stage is loaded with the campaign mode and the HUD, and
// the soldier comes in once the booster choice closes.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "fixtures/sandbox/RunSteps.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignRun.h"
#include "profile/records/ProfileWorld.h"
#include "profile/static/GameData.h"

namespace game::test {

class StageOneWorld : public ProfileWorld, public RunSteps {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        GameSandbox::Open(GamePart::All);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        GameSandbox::Close();
        ProfileWorld::TearDown();
    }
    static GameController* gc() { return GameController::Current(); }
    // The stage loaded with the campaign mode and the HUD (the booster choice open); false when
    // the mode could not be attached.
    static bool LoadStage() {
        GameData::Instance().mode = GameMode::Campaign;
        GameData::Instance().currentStage = StageData{"1.1", Difficulty::Normal};
        RegisterGamePlayScene();
        engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
        if (CampaignRun::Attach(engine::SceneManager::ActiveScene()) == nullptr) return false;
        Frames(1);
        return true;
    }
    // Up to ten seconds for the soldier to come in once the booster choice is closed.
    static bool WaitForSoldier() {
        for (int i = 0; i < 600 && !gc()->IsGameStarted; ++i) Frames(1);
        return gc()->IsGameStarted;
    }
};

}  // namespace game::test
