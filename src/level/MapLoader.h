#pragma once
// Builds a stage from its Tiled map ("Map/<stage>" -> assets/Map/<stage>.tmj). Reading is in two
// steps: the map file becomes a MapPlan (pure data, every fault found here, named by file and
// object), and only a sound plan becomes scene objects, so a faulty map leaves nothing behind.
// The conventions a level designer follows are in docs/content.md ("Maps").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "level/MapObjectData.h"
#include "level/TiledMap.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Map;

struct MapPlan {
    enum class Solidity { None, Ground, Obstacle };
    struct Piece {
        std::string name;
        int objectId = 0;
        Solidity solidity = Solidity::None;
        engine::Vector2 center{};
        engine::Vector2 size{};                // rectangles
        float rotation = 0;                    // degrees, counter-clockwise
        std::vector<engine::Vector2> polygon;  // art outline relative to center (polygons)
        bool art = true;
        engine::Color color = engine::Color::White();
        int sortingOrder = 0;
    };
    struct ZonePlan {
        int objectId = 0;
        std::string name;
        int id = 0;
        bool isFinalZone = false, isLockWallEndWhenClear = false;
        CameraLockDirection wallStartLockDir = CameraLockDirection::Left;
        CameraLockDirection wallEndLockDir = CameraLockDirection::Right;
        engine::Vector2 center{}, size{};
        std::vector<Piece> appearWhenClear;
    };
    struct TriggerPlan {
        int objectId = 0;
        std::string name;
        MapTriggerPointType type = MapTriggerPointType::EnterZone;
        int zoneId = 0;
        int pack = 0;
        engine::Vector2 center{}, size{};
    };
    enum class Depth { Near, Middle, Far };
    // A survival arena's spawn location (the object classes LocationGround ... LocationHelicopter).
    enum class LocationKind { Ground, Parachutist, House, Elevator, Bombardier, Helicopter };
    struct LocationPlan {
        int objectId = 0;
        std::string name;
        LocationKind kind = LocationKind::Ground;
        engine::Vector2 position{};    // the object's place: a point, or a rectangle's centre
        engine::Vector2 size{};        // house and lift: the building; parachutist: the drop stretch
        engine::Vector2 spawnPoint{};  // where units appear
        engine::Vector2 startPosition{};                // ground: where units walk to
        engine::Vector2 mostLeftPoint{}, mostRightPoint{};  // parachutist: the drop stretch
        std::vector<SurvivalEnemy> noSpawnTypes;
        int minLevelUnit = 1, maxLevelUnit = 10;
    };

    std::string file;
    std::string stageNameId;
    ControllerType controllerType = ControllerType::Devaz;
    bool isDevazStartOnJet = false;
    bool isSurvivalArena = false;  // map property 'survivalArena': no zones, spawn locations instead
    engine::Color backgroundColor{0.55f, 0.75f, 0.92f, 1};
    float parallaxMiddleSpeed = 0.5f, parallaxFarSpeed = 1.0f;
    std::vector<Piece> solids;      // ground, platforms, walls, tile runs
    std::vector<Piece> background;  // colour bands and decoration
    std::vector<std::pair<Depth, Piece>> parallax;
    std::vector<ZonePlan> zones;
    std::vector<TriggerPlan> triggers;
    std::map<std::string, engine::Vector2> markers;
    std::vector<MapObjectData> objectsToPlace;
    std::vector<LocationPlan> locations;

    size_t CountLocations(LocationKind kind) const {
        size_t n = 0;
        for (const auto& l : locations) n += l.kind == kind ? 1 : 0;
        return n;
    }
    const engine::Vector2* Marker(const std::string& name) const {
        auto it = markers.find(name);
        return it == markers.end() ? nullptr : &it->second;
    }
};

class MapLoader {
public:
    static constexpr float kPixelsPerMetre = 32;
    static constexpr float kZoneWallThickness = 0.5f;
    static constexpr float kLiftDrop = 7.5f;  // how far a survival lift carries its units down

    // Loads "Map/<stage>" into the active scene, or `parent`. Null on a fault (logged).
    static Map* Load(std::string_view resourcePath, engine::GameObject* parent = nullptr);
    // The plan of a parsed map; none with `error` set on a fault ("<file>: object 12 'Zone 2':
    // property 'id' must be an int").
    static std::optional<MapPlan> Plan(const TiledMap& tiled, const std::string& file, const std::string& stageId,
                                       std::string& error);
    static Map* Instantiate(const MapPlan& plan, engine::GameObject* parent = nullptr);

    // The marker names a map may hold, and those it must (a survival arena has no map end).
    static const std::vector<std::string>& MarkerNames();
    static const std::vector<std::string>& RequiredMarkers(bool survivalArena = false);
    // The object class of each location kind ("LocationGround" ...), in the kinds' order.
    static const std::vector<std::string>& LocationClasses();
};

}  // namespace game
