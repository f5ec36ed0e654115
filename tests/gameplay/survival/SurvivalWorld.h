#pragma once
// A survival run on arena 1 and a fresh profile: the GamePlay scene with the arena, the survival
// mode and the HUD, the guide open. The soldier, once in, cannot be killed unless a test says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "fixtures/sandbox/RunSteps.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/survival/SurvivalModeController.h"
#include "gameplay/survival/SurvivalRun.h"
#include "engine/ui/UiCanvas.h"
#include "profile/records/ProfileWorld.h"
#include "soldier/Devaz.h"
#include "units/BaseUnit.h"

namespace game::test {

class SurvivalWorld : public ProfileWorld, public RunSteps, public BusCounts {
protected:
    void SetUp() override {
        GameSandbox::Open(GamePart::All);
        ProfileWorld::SetUp();
        StartRun(1, false);
    }
    void TearDown() override {
        Clear();
        engine::Runtime::Reset();
        ProfileWorld::TearDown();
        GameSandbox::Close();
    }
    void StartRun(int arena, bool tournament) {
        engine::Runtime::Reset();
        engine::test::EngineSandbox::Install();
        GameSandbox::Register(GamePart::All);
        GameData::Instance().mode = GameMode::Survival;
        GameData::Instance().survivalArena = arena;
        GameData::Instance().isTournamentRun = tournament;
        RegisterGamePlayScene();
        engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
        mode = SurvivalRun::Attach(engine::SceneManager::ActiveScene());
        ui = UIController::Current();
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    // The guide's start, as a click on its button; the soldier is then made immortal.
    void StartFromGuide() {
        ASSERT_TRUE(ui->hudSurvivalGuide.IsShown());
        ASSERT_TRUE(ui->canvas()->Click("SurvivalGuide/Popup/BtnStart"));
        Frames(1);
        auto* soldier = dynamic_cast<Devaz*>(gc()->Player());
        ASSERT_NE(soldier, nullptr);
        soldier->HoldImmortal(ImmortalSource::Skill);
    }
    // Runs until the wave starts (the countdown's three seconds).
    void ToWave(int wave) {
        for (int i = 0; i < 60 * 10 && mode->numberWave() < wave; ++i) Frames(1);
        ASSERT_EQ(mode->numberWave(), wave);
    }
    // Runs until `done` holds or `seconds` of game time have passed; whether it held.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The live enemies registered with the run, by id.
    std::vector<BaseUnit*> Enemies(int id = -1) {
        std::vector<BaseUnit*> out;
        gc()->ForEachUnit([&](BaseUnit& u) {
            // Units that came out of a house or a lift sit under the arena's map.
            const engine::GameObject* root = u.gameObject()->root();
            const bool enemy = u.gameObject()->CompareTag(StaticValue::TAG_ENEMY) ||
                               (root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY));
            if (u.isDead || !enemy) return;
            if (id < 0 || u.id == id) out.push_back(&u);
        });
        return out;
    }
    static GameController* gc() { return GameController::Current(); }

    SurvivalModeController* mode = nullptr;
    UIController* ui = nullptr;
};

}  // namespace game::test
