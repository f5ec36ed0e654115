// How a campaign run brings the soldier in: by transport jet on stage 1.5, on the boat on a boat
// map (a small map of its own).
#include <fstream>

#include <nlohmann/json.hpp>

#include "gameplay/StageRunServices.h"
#include "bot/StageRunner.h"
#include "engine/anim/BoneFollower.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"
#include "gameplay/CollisionMatrix.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignRun.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/MapLoader.h"
#include "level/TiledMap.h"
#include "profile/records/ProfileWorld.h"
#include "soldier/Devaz.h"
#include "vehicles/RubberBoat.h"
#include "vehicles/TransportJet.h"

namespace game::test {
namespace {

constexpr const char* kBoatScene = "RideBoatFixture";

class CampaignArrivalTest : public ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        GameSandbox::Open(GamePart::All);  // what a stage run registers
    }
    void TearDown() override {
        GameSandbox::Close();
        ProfileWorld::TearDown();
    }
    // The run with its mode and HUD, before the booster choice is closed.
    void Begin(const std::string& sceneName, const std::string& stage) {
        // The stage is chosen before the scene loads, so code that reads it while the scene is
        // built finds it in place.
        GameData::Instance().currentStage = StageData{stage, Difficulty::Normal};
        engine::SceneManager::LoadSceneNow(sceneName);
        // A failed ASSERT returns from Begin alone and the calling test runs on, so the null
        // checks in the tests still matter.
        ASSERT_NE(CampaignRun::Attach(engine::SceneManager::ActiveScene()), nullptr);
        Frames(1);
        // Listening starts before the post below, because the start can come inside that post: the
        // boat test finds gameStarts at 1 with no frame run after Begin.
        EventDispatcher::Instance().RegisterListener<EventID::GameStart>(nullptr, [this] { ++gameStarts; });
        EventDispatcher::Instance().PostEvent<EventID::SelectBoosterDone>(nullptr);
    }
    static void Frames(int n) {
        // Time moves in fixed steps of 1/60 s, so the timings below do not depend on how fast the
        // machine runs.
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no
    // frame: 2.1 s gives 126 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    static GameController* gc() { return GameController::Current(); }

    int gameStarts = 0;
};

TEST_F(CampaignArrivalTest, OnStage15TheSoldierRidesTheJetInParachutesOntoTheSpawnPointAndThenThePlayStarts) {
    RegisterGamePlayScene([](engine::Scene& scene) { scene.Service<StageRunServices>(); });
    Begin(StaticValue::SCENE_GAME_PLAY, "1.5");
    Map* map = gc()->CampaignMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isDevazStartOnJet);
    auto* soldier = dynamic_cast<Devaz*>(gc()->Player());
    ASSERT_NE(soldier, nullptr);
    TransportJet* jet = engine::SceneManager::ActiveScene().FindObjectOfType<TransportJet>();
    ASSERT_NE(jet, nullptr);
    // The jet is destroyed later in the test, which leaves the raw pointer dangling; the handle
    // can still be asked then.
    engine::Handle<TransportJet> jetAlive(jet);

    // On board: pinned to the jet, nothing of its own running, no health bar.
    EXPECT_EQ(soldier->gameObject()->parent(), jet->gameObject());
    EXPECT_FALSE(soldier->enabled());
    EXPECT_FALSE(soldier->Rigid()->simulated());
    if (soldier->HealthBar() != nullptr) {
        EXPECT_FALSE(soldier->HealthBar()->gameObject()->activeInHierarchy());
    }
    EXPECT_FALSE(gc()->IsGameStarted);
    Seconds(2);
    // Closeness alone would also hold if both stood still, so the next check demands that the
    // soldier is more than one unit past the jet's start point.
    EXPECT_NEAR(soldier->transform().position().x, jet->playerStandPoint()->transform().position().x, 0.6f)
        << "flies with the jet";
    EXPECT_GT(soldier->transform().position().x, map->jetStartPoint.x + 1);
    EXPECT_EQ(gameStarts, 0);

    // The jet is there after 4 s; the descent takes one more.
    Seconds(2.1f);
    // 4.1 s have passed, just beyond the flight. Parent and follower must both be gone, so that
    // neither ties the soldier's position to the jet during the descent.
    EXPECT_EQ(soldier->gameObject()->parent(), nullptr);
    EXPECT_EQ(soldier->GetComponent<engine::BoneFollower>(), nullptr);
    EXPECT_EQ(gameStarts, 0);
    Seconds(1);
    // At 5.1 s the descent is over. The x must be exact, while y may be off by 0.1, as the body is
    // simulated again.
    EXPECT_FLOAT_EQ(soldier->transform().position().x, map->playerSpawnPoint.x);
    EXPECT_NEAR(soldier->transform().position().y, map->playerSpawnPoint.y, 0.1f);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(gc()->IsGameStarted);
    EXPECT_EQ(gc()->state(), RunState::Playing);
    EXPECT_TRUE(soldier->enabled());
    EXPECT_TRUE(soldier->Rigid()->simulated());

    // The jet leaves; the play started once.
    Seconds(6);
    EXPECT_FALSE(jetAlive.IsValid());
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FALSE(soldier->isDead);
}

// The GamePlay scene around the small boat map of the fixtures.
void RegisterBoatFixtureScene() {
    engine::SceneManager::RegisterScene(kBoatScene, [](engine::Scene& scene) {
        scene.Service<StageRunServices>();
        ApplyCollisionMatrix();
        scene.Service<engine::PhysicsWorld>();
        engine::GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraFollow>();
        auto* run = scene.CreateGameObject("GameController")->AddComponent<GameController>();
        std::ifstream in(std::string(RUSHFIRE_TEST_FIXTURES) + "/vehicles/racing_boat.tmj");
        // Parsing throws on empty or malformed text, so an absent file shows up here and not as a
        // map error below.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        engine::JsonError error;
        auto tiled = ParseTiledMap(json, "racing_boat.tmj", error);
        // An ASSERT in here leaves this lambda alone, so after bad map data the load goes on and
        // the controller has been given no campaign map.
        ASSERT_TRUE(tiled.has_value()) << error.ToString();
        std::string fault;
        auto plan = MapLoader::Plan(*tiled, "racing_boat.tmj", "9.1", fault);
        ASSERT_TRUE(plan.has_value()) << fault;
        Map* map = MapLoader::Instantiate(*plan);
        run->SetCampaignMap(map);
        MapInitSettings settings;
        settings.data = std::make_shared<MapData>();
        map->Init(settings);
    });
}

TEST_F(CampaignArrivalTest, OnABoatMapTheBoatCarriesTheSoldierAndStandsForItAsPlayerAndCameraTarget) {
    RegisterBoatFixtureScene();
    // Capturing must begin before Begin, since what the placers log while the scene is brought up
    // would otherwise be lost.
    engine::LogCapture log;
    Begin(kBoatScene, "9.1");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CustomMapRacingBoat")) << "the other placers leave it alone";
    Map* map = gc()->CampaignMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->controllerType, ControllerType::Boat);
    auto* boat = dynamic_cast<RubberBoat*>(gc()->Player());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(CameraFollow::Current()->target(), boat->gameObject());
    EXPECT_FLOAT_EQ(boat->transform().position().x, map->playerSpawnPoint.x);
    // This lookup and the one for the rider belong together: the boat is a registered unit and the
    // rider is not, so code that looks up units by object finds the boat alone.
    EXPECT_EQ(gc()->GetUnit(boat->gameObject()), boat);
    auto* rider = dynamic_cast<Devaz*>(boat->Player());
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->gameObject()->parent(), boat->SpawnHeroPosition());
    EXPECT_EQ(gc()->GetUnit(rider->gameObject()), nullptr) << "the boat stands for the soldier";
    EXPECT_FALSE(rider->enableMoving);
    EXPECT_FALSE(rider->enableJumping);
    EXPECT_TRUE(rider->isOnVehicle);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(gc()->IsGameStarted);

    Seconds(2);
    // No input is given. At the drive speed RubberBoatTest expects, 180 x 0.02 = 3.6 units a
    // second, two seconds make about 7, so 3 leaves room for a late start.
    EXPECT_GT(boat->transform().position().x, map->playerSpawnPoint.x + 3) << "drives itself";
    EXPECT_FLOAT_EQ(boat->HpPercent(), rider->HpPercent());
    // Freezing the run leaves the boat running.
    gc()->SetActiveAllUnits(false);
    EXPECT_FALSE(boat->Holds().frozen());
    // Taken after the freeze, so the distance counted below was driven while the run was frozen.
    float x = boat->transform().position().x;
    Seconds(1);
    EXPECT_GT(boat->transform().position().x, x);
}

}  // namespace
}  // namespace game::test
