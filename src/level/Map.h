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
    // Objects of kinds later features place on maps (spawners, level objects...), kept as data.
    std::vector<MapObjectData> laterObjects;
    // Builds the scene objects of `laterObjects` (arenas, air triggers, level objects) when the
    // map is set up; installed by the layer that knows those kinds.
    static inline std::function<void(Map&)> placeObjects;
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
