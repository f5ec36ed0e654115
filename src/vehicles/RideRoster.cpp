#include "vehicles/RideRoster.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "level/Map.h"
#include "vehicles/AnimationEventTrigger.h"
#include "vehicles/ChasingSubmarine.h"
#include "vehicles/CustomMapRacingBoat.h"
#include "vehicles/CustomMapTranportBoat.h"
#include "vehicles/RubberBoat.h"
#include "vehicles/TransportJet.h"

namespace game {
namespace {

constexpr const char* kSubmarinePrefab = "Vehicle/chasing_submarine";
constexpr engine::Vector2 kBoardingAreaSize{2, 3};

bool IsRideType(const std::string& type) {
    return type == "CustomMapRacingBoat" || type == "CustomMapTranportBoat" || type == "ChasingSubmarine";
}

// Places the rides after the map's other objects, which are placed without the rides (their
// placer does not know them); a wrapper of its own type, so a second registration finds it
// already there.
struct RidePlacer {
    std::function<void(Map&)> before;
    void operator()(Map& map) const {
        if (before) {
            std::vector<MapObjectData> all = map.laterObjects;
            std::erase_if(map.laterObjects, [](const MapObjectData& o) { return IsRideType(o.type); });
            before(map);
            map.laterObjects = std::move(all);
        }
        PlaceRideObjects(map);
    }
};

std::string RideText(const MapObjectData& o, const char* key, std::string fallback) {
    const std::string* v = o.Property(key);
    return v != nullptr && !v->empty() ? *v : fallback;
}

float RideNumber(const MapObjectData& o, const char* key, float fallback) {
    const std::string* v = o.Property(key);
    if (v == nullptr) return fallback;
    char* end = nullptr;
    float f = std::strtof(v->c_str(), &end);
    return end != v->c_str() ? f : fallback;
}

bool RideFlag(const MapObjectData& o, const char* key, bool fallback) {
    const std::string* v = o.Property(key);
    return v == nullptr ? fallback : *v == "true";
}

void PlaceTransportBoat(Map& map, const MapObjectData& o) {
    engine::GameObject* go = map.gameObject()->scene()->CreateGameObject("TransportBoat " + o.name, map.gameObject());
    go->transform().SetPosition(o.position);
    go->transform().SetRotation(o.rotation);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize(o.size.x > 0 && o.size.y > 0 ? o.size : kBoardingAreaSize);
    area->SetIsTrigger(true);
    engine::GameObject* stop = go->scene()->CreateGameObject("StopPoint", go);
    stop->transform().SetPosition({RideNumber(o, "stopX", o.position.x), RideNumber(o, "stopY", o.position.y)});
    auto* t = go->AddComponent<CustomMapTranportBoat>();
    t->boatPrefab = RideText(o, "boatPrefab", t->boatPrefab);
}

}  // namespace

void PlaceRideObjects(Map& map) {
    for (const MapObjectData& o : map.laterObjects) {
        if (o.type == "CustomMapRacingBoat") {
            auto* r = map.gameObject()->GetComponent<CustomMapRacingBoat>();
            if (r == nullptr) r = map.gameObject()->AddComponent<CustomMapRacingBoat>();
            r->boatPrefab = RideText(o, "boatPrefab", r->boatPrefab);
            r->isBoatAutoMoveFirst = RideFlag(o, "isBoatAutoMoveFirst", r->isBoatAutoMoveFirst);
        } else if (o.type == "CustomMapTranportBoat") {
            PlaceTransportBoat(map, o);
        } else if (o.type == "ChasingSubmarine") {
            std::string path = RideText(o, "prefab", kSubmarinePrefab);
            engine::GameObject* sub = engine::Templates::Instantiate(path, map.gameObject(), o.position);
            if (sub == nullptr)
                engine::Log::Error(engine::Format("Map object {0} '{1}': no submarine at {2}", {o.id, o.name, path}));
        }
    }
}

void RegisterRideComponents() {
    using engine::ComponentRegistry;
    if (Map::placeObjects.target<RidePlacer>() == nullptr) Map::placeObjects = RidePlacer{Map::placeObjects};
    if (ComponentRegistry::Has("RubberBoat")) return;
    ComponentRegistry::Register<RubberBoat>("RubberBoat");
    ComponentRegistry::Register<AnimationEventTrigger>("AnimationEventTrigger");
    ComponentRegistry::Register<CustomMapRacingBoat>("CustomMapRacingBoat");
    ComponentRegistry::Register<CustomMapTranportBoat>("CustomMapTranportBoat");
    ComponentRegistry::Register<TransportJet>("TransportJet");
    ComponentRegistry::Register<ChasingSubmarine>("ChasingSubmarine");
}

}  // namespace game
