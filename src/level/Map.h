#pragma once
// A campaign stage: its zones, markers and spawn data, and the zone progression of a run
// (lock, count main enemies down, clear, finish the stage).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "foundation/GameEnums.h"
#include "level/MapData.h"
#include "level/MapLoader.h"
#include "level/MapObjectData.h"

namespace game {

class Zone;
class MapRun;
class IRunUnit;

// What a run hands the map when it starts: the stage's coins at the run's difficulty (static
// stage data) and the random stream that picks the coin carriers.
struct MapInitSettings {
    int coinCompleteStage = 0;
    int coinDrop = 0;
    engine::Random* random = nullptr;  // the gameplay stream when null
    // The spawn data to copy; read through MapUtils by stage id when null.
    std::shared_ptr<const MapData> data;
};

class Map : public engine::Component {
public:
    static constexpr float kFinishSlowMotion = 3.5f;
    static constexpr float kFinishStageDelay = 0.5f;

    // Authored.
    std::string stageNameId;
    ControllerType controllerType = ControllerType::Devaz;
    std::vector<engine::Handle<Zone>> mainZones;
    bool isDevazStartOnJet = false;
    engine::Vector2 jetStartPoint{}, jetDestination{}, playerSpawnPoint{};
    engine::Vector2 marginLeft{}, marginTop{}, marginRight{}, marginBottom{};
    engine::Vector2 mapEndPoint{}, cameraInitialPoint{};
    bool hasCameraInitialPoint = false;
    engine::Color backgroundColor{0.55f, 0.75f, 0.92f, 1};
    // Objects the map's object placers build (arenas, air triggers, level objects, rides), kept
    // as data by the loader.
    std::vector<MapObjectData> objectsToPlace;
    // A survival arena's spawn locations, as planned (MapSurvival builds them); none on a stage.
    bool isSurvivalArena = false;
    std::vector<MapPlan::LocationPlan> spawnLocations;
    // Builds one of `objectsToPlace` (an arena, an air trigger, a level object, a ride) when the
    // map is set up. Each layer that knows some of those types installs their builders; in a run
    // that has builders, an object of a type none of them builds is logged and left out.
    using ObjectPlacer = std::function<void(Map&, const MapObjectData&)>;
    static void SetObjectPlacer(const std::string& type, ObjectPlacer placer);
    // Then runs once over the whole map (what depends on what it holds as a whole); set on
    // this map by whoever builds it into a scene, before Init.
    std::function<void(Map&)> placeObjects;
    // The map file named in messages ("Map/1.5.tmj").
    std::string FileName() const;
    // With a boss arena the stage ends with the boss's death: clearing the final zone only
    // opens the way to the arena.
    bool isFinishedByBoss = false;

    // Run time.
    MapData mapData;
    int CurrentZoneId = 1;
    int previousZoneId = 0;
    int remainingMainUnit = 0;
    std::map<int, int> mainEnemies;
    std::vector<int> passedZones;
    int CoinCompleteStage = 0;

    void Init(const MapInitSettings& settings = {});
    bool IsInitialised() const { return initialised_; }
    Zone* GetCurrentZone() const;
    Zone* GetZone(int zoneId) const;
    void LockCurrentZone();
    void SetDefaultMapMargin();
    void AddMainUnitToCurrentZone(IRunUnit* unit);
    void OnCurrentZoneClear(engine::Component* lastEnemy);
    // The bus handlers (EnterZone; UnitDie once the death record reaches here).
    void OnEnterZone(int zoneId);
    void OnUnitDie(const IRunUnit& unit, engine::Component* unitComponent);

    // The run around the map (a component implementing MapRun), or none.
    void SetRun(engine::Component* run);
    MapRun* run() const;
    bool IsStageFinished() const { return finishPosted_; }
    // Progress of a position from the spawn point to the map end, 0..1.
    float Progress(float x) const;

    std::string_view TypeName() const override { return "Map"; }

private:
    void CountMainEnemies();
    void RemoveStragglers();
    void PostFinishStage();
    bool initialised_ = false;
    bool finishPosted_ = false;
    std::vector<int> clearedZones_;
    engine::Handle<engine::Component> run_;
};

}  // namespace game
