#pragma once
// A survival arena: the map (ground, margins, the soldier's spawn point) with one spawn location
// component per location the map plans, by kind. The survival mode asks which locations can
// take a kind, queues units on them and releases every location that has a queue.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"
#include "level/MapLoader.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseSpawnLocation;
class Map;

class MapSurvival : public engine::Component {
public:
    engine::Handle<Map> map;
    std::vector<engine::Handle<BaseSpawnLocation>> locations;
    std::vector<MapPlan::LocationKind> kinds;  // the kind of each location, by index

    // Loads the arena "Map/<name>" (a map with the property 'survivalArena') and builds its
    // locations under the map. Null on a fault (logged, naming file and object).
    static MapSurvival* Load(std::string_view resourcePath, engine::GameObject* parent = nullptr);

    engine::Vector2 PlayerSpawnPoint() const;
    engine::Vector2 CameraInitialPoint() const;
    // Numbers the locations by their index and sets the camera's limits to the arena's margins.
    void Init();
    void SetDefaultMapMargin();
    // The indices of the locations that take `unit` and are not releasing.
    std::vector<int> GetLocationCanSpawnUnit(SurvivalEnemy unit) const;
    void AddUnitToSpawnLocation(SurvivalEnemy unit, int locationId, int minLevelUnit, int maxLevelUnit);
    // Every location that can spawn releases its queue.
    void Spawn();
    std::vector<BaseSpawnLocation*> LocationsOf(MapPlan::LocationKind kind) const;

    std::string_view TypeName() const override { return "MapSurvival"; }
};

}  // namespace game
