/*
 * Builds the GamePlay scene and, in campaign mode, the stage map inside it. The registered builder
 * reads the mode and stage from GameData, so both must be set before the scene loads. It creates
 * the camera and the GameController ahead of the map, because BuildCampaignStage looks both up
 * through Current() instead of taking them as arguments. The smoke run goes in the same way: it
 * fills GameData, loads the scene, then reads the map back from the controller.
 */
#include "gameplay/GamePlayScene.h"

#include "enemies/spawners/MapObjectPlacer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "foundation/StaticValue.h"
#include "gameplay/CollisionMatrix.h"
#include "gameplay/GameController.h"
#include "gameplay/StageRunServices.h"
#include "level/CameraFollow.h"
#include "level/LevelComponents.h"
#include "level/Map.h"
#include "level/MapLoader.h"
#include "level/MapUtils.h"
#include "level/Zone.h"
#include "profile/static/GameData.h"

namespace game {

namespace {
// Without a loaded table the settings keep their MapInitSettings defaults.
MapInitSettings StageSettings(const std::string& stageId, Difficulty difficulty) {
    MapInitSettings s;
    const auto& table = GameData::Instance().staticCampaignStageData;
    if (table) {
        s.coinDrop = table->GetCoinDrop(stageId, difficulty);
        s.coinCompleteStage = table->GetCoinCompleteStage(stageId, difficulty);
        // Filled only while the list is empty, so later builds keep it; the ids stand in table row
        // order.
        if (MapUtils::StageIds().empty()) {
            std::vector<std::string> ids;
            for (const auto& row : *table) ids.push_back(row.stageNameId);
            MapUtils::SetStageIds(std::move(ids));
        }
    }
    return s;
}
}  // namespace

// Returns null when the map fails to load, before the controller or camera is touched. A missing
// controller or camera is skipped, and the map is still set up and returned.
Map* BuildCampaignStage(const std::string& stageId) {
    Map* map = MapLoader::Load(MapUtils::GetMapPrefab(stageId));
    if (map == nullptr) return nullptr;
    // Set before Init, so the map already has its placer when it is initialised.
    map->placeObjects = PlaceMapObjects;
    if (GameController* gc = GameController::Current()) gc->SetCampaignMap(map);
    CameraFollow* cam = CameraFollow::Current();
    if (cam != nullptr) {
        if (auto* c = cam->GetComponent<engine::Camera>()) c->backgroundColor = map->backgroundColor;
        cam->SetCameraSize(CameraFollow::kCampaignSize);
    }
    map->Init(StageSettings(stageId, GameData::Instance().currentStage.difficulty));
    if (cam != nullptr) cam->SetInitialPoint(&map->cameraInitialPoint);
    return map;
}

void RegisterGamePlayScene(std::function<void(engine::Scene&)> provideRun) {
    RegisterLevelComponents();
    engine::SceneManager::RegisterScene(StaticValue::SCENE_GAME_PLAY, [provideRun](engine::Scene& scene) {
        // Every GamePlay scene runs with its run services, however it is reached (the menu or a
        // stage run); they answer while the map and its objects are made.
        scene.Service<StageRunServices>().loadout = StageRunServices::PlayerLoadout();
        if (provideRun) provideRun(scene);
        StaticValue::Init();
        ApplyCollisionMatrix();
        scene.Service<engine::PhysicsWorld>();
        engine::GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraFollow>();
        // The mode controllers join the scene with their own features; the run object picks one.
        scene.CreateGameObject("GameController")->AddComponent<GameController>();
        const StageData& stage = GameData::Instance().currentStage;
        // For a mode other than Campaign the && stops before the call, so no map is built here. A
        // failed map is logged and the scene stays up without it.
        if (GameData::Instance().mode == GameMode::Campaign && BuildCampaignStage(stage.id) == nullptr)
            engine::Log::Error(engine::Format("Stage {0} has no playable map", {stage.id}));
    });
}

SmokeResult RunGamePlaySmoke(const std::string& stageId, int frames) {
    SmokeResult r;
    r.stage = stageId;
    GameData::Instance().mode = GameMode::Campaign;
    GameData::Instance().currentStage.id = stageId;
    // Passes no provideRun; the builder tests for that, since calling an empty std::function
    // throws.
    RegisterGamePlayScene();
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    GameController* gc = GameController::Current();
    Map* map = gc != nullptr ? gc->CampaignMap() : nullptr;
    r.ok = map != nullptr;
    // On failure zones and frames stay 0 and state stays empty; only stage is filled in.
    if (!r.ok) return r;
    r.zones = static_cast<int>(map->mainZones.size());
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(engine::Time::kDefaultFrameTime);
    r.frames = frames;
    r.state = std::string(RunStateName(gc->state()));
    if (CameraFollow* cam = CameraFollow::Current()) {
        r.cameraX = cam->transform().position().x;
        r.cameraY = cam->transform().position().y;
    }
    return r;
}

}  // namespace game
