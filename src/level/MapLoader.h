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

    std::string file;
    std::string stageNameId;
    ControllerType controllerType = ControllerType::Devaz;
    bool isDevazStartOnJet = false;
    engine::Color backgroundColor{0.55f, 0.75f, 0.92f, 1};
    float parallaxMiddleSpeed = 0.5f, parallaxFarSpeed = 1.0f;
    std::vector<Piece> solids;      // ground, platforms, walls, tile runs
    std::vector<Piece> background;  // colour bands and decoration
    std::vector<std::pair<Depth, Piece>> parallax;
    std::vector<ZonePlan> zones;
    std::vector<TriggerPlan> triggers;
    std::map<std::string, engine::Vector2> markers;
    std::vector<MapObjectData> objectsToPlace;

    const engine::Vector2* Marker(const std::string& name) const {
        auto it = markers.find(name);
        return it == markers.end() ? nullptr : &it->second;
    }
};

class MapLoader {
public:
    static constexpr float kPixelsPerMetre = 32;
    static constexpr float kZoneWallThickness = 0.5f;

    // Loads "Map/<stage>" into the active scene, or `parent`. Null on a fault (logged).
    static Map* Load(std::string_view resourcePath, engine::GameObject* parent = nullptr);
    // The plan of a parsed map; none with `error` set on a fault ("<file>: object 12 'Zone 2':
    // property 'id' must be an int").
    static std::optional<MapPlan> Plan(const TiledMap& tiled, const std::string& file, const std::string& stageId,
                                       std::string& error);
    static Map* Instantiate(const MapPlan& plan, engine::GameObject* parent = nullptr);

    // The marker names a map may hold, and those it must.
    static const std::vector<std::string>& MarkerNames();
    static const std::vector<std::string>& RequiredMarkers();
};

}  // namespace game
