#pragma once
// Builds the level objects a map places (lifts, the exploding bridge, the carrying bar, waypoint
// movers, destructible scenery, enemy houses) from their templates under "Objects/", at the map
// object's place, sized by its rectangle and tuned by its custom properties. A bad property is
// logged naming the map file, the object id and the property, and that object is left out.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class Map;
struct MapObjectData;

struct LevelObjectTemplates {
    static constexpr const char* kElevator = "Objects/elevator";
    static constexpr const char* kAutomaticElevator = "Objects/automatic_elevator";
    static constexpr const char* kExplosiveBridge = "Objects/explosive_bridge";
    static constexpr const char* kAutoMoveBar = "Objects/auto_move_bar";
    static constexpr const char* kWaypointPlatform = "Objects/waypoint_platform";
    static constexpr const char* kDestructibleBarrel = "Objects/destructible_barrel";
    static constexpr const char* kDestructibleCrate = "Objects/destructible_crate";
    static constexpr const char* kHouse = "Objects/house_spawn_enemy";
};

// Makes the map build the types placed here.
void RegisterLevelObjectPlacers();
// One object; null (logged) for an unknown type, a bad property or a template that cannot be made.
engine::GameObject* PlaceLevelObject(Map& map, const MapObjectData& object);

}  // namespace game
