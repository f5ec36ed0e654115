// Leaving a GamePlay scene ends every service of its run: after a stage run, another scene and a
// second stage run, nothing of the first run can be reached, and the second plays as the first.
#include <gtest/gtest.h>

#include "engine/ui/UiPointerBridge.h"

#include <cstdlib>
#include <vector>

#include "gameplay/StageRunServices.h"
#include "bot/StageRunner.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/bosses/BossPanel.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/GameController.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "gameplay/hud/EffectController.h"
#include "gameplay/hud/UIController.h"
#include "level/CameraFollow.h"
#include "level/objects/LevelObjectServices.h"
#include "soldier/Devaz.h"
#include "soldier/DevazRun.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"
#include "vehicles/RideServices.h"

namespace game {
namespace {

constexpr int64_t kFrames = 900;  // past the booster choice, into the first fight

// Handles of what one GamePlay scene owned.
struct RunHandles {
    engine::Handle<GameController> run;
    engine::Handle<Devaz> soldier;
    engine::Handle<CameraFollow> camera;
    engine::Handle<UIController> hud;
    engine::Handle<CampaignModeController> mode;
    std::vector<engine::Handle<BaseEnemy>> enemies;

    static RunHandles Of(engine::Scene& scene) {
        RunHandles h;
        h.run = engine::Handle<GameController>(GameController::Current());
        if (GameController* gc = GameController::Current())
            h.soldier = engine::Handle<Devaz>(dynamic_cast<Devaz*>(gc->Player()));
        h.camera = engine::Handle<CameraFollow>(CameraFollow::Current());
        h.hud = engine::Handle<UIController>(UIController::Current());
        h.mode = engine::Handle<CampaignModeController>(CampaignModeController::Current());
        for (BaseEnemy* e : scene.FindObjectsOfType<BaseEnemy>(true)) h.enemies.emplace_back(e);
        return h;
    }
    int Live() const {
        int n = run.IsValid() + soldier.IsValid() + camera.IsValid() + hud.IsValid() + mode.IsValid();
        for (const auto& e : enemies) n += e.IsValid();
        return n;
    }
};

class SceneLifetimeTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Shutdown();
        engine::Runtime::Reset();
        EventDispatcher::Instance().ClearAllListener();
        if (const char* root = std::getenv("RUSHFIRE_ASSETS")) engine::Resources::SetRoot(root);
        engine::PhysicsSystem::Install();
        engine::Input::Install();
        engine::Input::Reset();
        engine::ui::UiPointerBridge::Install();
        engine::TweenSystem::Install();
        engine::AnimationSystem::Install();
        engine::PhysicsSystem::RegisterComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        engine::RegisterAnimComponents();
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::SceneManager::Shutdown();
        engine::Runtime::Reset();
    }
    static StageRunResult Play() {
        StageRunSettings s;
        s.bot = true;
        s.seed = 5;
        s.frames = kFrames;
        return StageRunner::Run(s);
    }
    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    // Whether `answer` is the active scene's own default of I.
    template <class I>
    static bool IsDefault(const I& answer) {
        return &answer == scene().FindService<engine::SceneOwned<I>>();
    }

    // Every accessor answers from the GamePlay scene now active: its run, its camera, its HUD,
    // the run's services, its soldier.
    static void ExpectAnswersFrom(const RunHandles& h) {
        auto* services = scene().FindService<StageRunServices>();
        ASSERT_NE(services, nullptr);
        EXPECT_EQ(GameController::Current(), h.run.Get());
        EXPECT_EQ(GameController::Current()->gameObject()->scene(), &scene());
        EXPECT_EQ(UnitRegistry::Current(), h.run.Get());
        EXPECT_EQ(CameraFollow::Current(), h.camera.Get());
        EXPECT_EQ(UIController::Current(), h.hud.Get());
        EXPECT_EQ(CampaignModeController::Current(), h.mode.Get());
        EXPECT_EQ(&CombatServices::Current(), static_cast<CombatServices*>(services));
        EXPECT_EQ(&DevazRun::Current(), static_cast<DevazRun*>(services));
        EXPECT_EQ(&RideServices::Current(), static_cast<RideServices*>(services));
        EXPECT_EQ(&BossPanel::Current(), static_cast<BossPanel*>(&h.hud.Get()->hudBoss));
        // The run answers the enemies and the level objects (their units join its table).
        EXPECT_FALSE(IsDefault(EnemyServices::Current()));
        EXPECT_FALSE(IsDefault(LevelObjectServices::Current()));
        EXPECT_EQ(EnemyServices::Current().Player(), h.soldier.Get());
        EXPECT_EQ(RideServices::Current().Player(), h.soldier.Get());
    }
};

TEST_F(SceneLifetimeTest, LeavingAStageRunLeavesNothingOfItAndTheNextRunPlaysTheSame) {
    StageRunResult first = Play();
    ASSERT_TRUE(first.built);
    RunHandles one = RunHandles::Of(scene());
    ASSERT_TRUE(one.soldier.IsValid()) << "the soldier is in";
    ASSERT_FALSE(one.enemies.empty()) << "the first zone's enemies are out";
    ASSERT_EQ(one.Live(), 5 + static_cast<int>(one.enemies.size()));
    ExpectAnswersFrom(one);
    EffectController* effects = EffectController::Current();
    ASSERT_NE(effects, nullptr) << "the hits showed their effects";

    // Another scene: nothing of the run reads as alive, every accessor answers the new scene's
    // defaults (or nothing), and those answers can be used.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    EXPECT_EQ(one.Live(), 0);
    EXPECT_EQ(GameController::Current(), nullptr);
    EXPECT_EQ(UnitRegistry::Current(), nullptr);
    EXPECT_EQ(CameraFollow::Current(), nullptr);
    EXPECT_EQ(UIController::Current(), nullptr);
    EXPECT_EQ(CampaignModeController::Current(), nullptr);
    EXPECT_TRUE(IsDefault(CombatServices::Current()));
    EXPECT_TRUE(IsDefault(DevazRun::Current()));
    EXPECT_TRUE(IsDefault(RideServices::Current()));
    EXPECT_TRUE(IsDefault(EnemyServices::Current()));
    EXPECT_TRUE(IsDefault(BossPanel::Current()));
    EXPECT_TRUE(IsDefault(LevelObjectServices::Current()));
    EXPECT_FALSE(CombatServices::Current().Edges().has_value());
    EXPECT_FALSE(CombatServices::Current().IsFreezeAllUnits());
    EXPECT_EQ(DevazRun::Current().Loadout().gunNormalId, DevazLoadout{}.gunNormalId);
    EXPECT_EQ(EnemyServices::Current().Player(), nullptr);
    EXPECT_EQ(RideServices::Current().Player(), nullptr);
    BossPanel::Current().UpdateHP(0.5f);
    LevelObjectServices::Current().AddShake(1, 1);
    // The effects are the process's, kept with the persistent objects.
    EXPECT_EQ(EffectController::Current(), effects);
    EXPECT_TRUE(engine::SceneManager::IsPersistent(effects->gameObject()));

    // A second run: its own run object, soldier and services, and the same play from the same seed.
    StageRunResult second = Play();
    ASSERT_TRUE(second.built);
    EXPECT_EQ(one.Live(), 0);
    RunHandles two = RunHandles::Of(scene());
    ASSERT_TRUE(two.soldier.IsValid());
    EXPECT_NE(two.run, one.run);
    EXPECT_NE(two.soldier, one.soldier);
    ExpectAnswersFrom(two);
    EXPECT_EQ(second.SameRun().ToJsonLine(), first.SameRun().ToJsonLine());
}

}  // namespace
}  // namespace game
