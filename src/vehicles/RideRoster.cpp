/*
 * Turns a map's objects into boat set-ups and submarines through one table that pairs an object
 * type with a placing function. RegisterRideComponents hands those functions to Map, while
 * PlaceRideObjects walks a map's list itself. The boat placers only configure components, whose
 * Init or Start makes the boat later; a submarine is instantiated at once.
 */
#include "vehicles/RideRoster.h"

#include <cstdlib>
#include <string>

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

// An empty property counts as missing, so it cannot blank out a template path.
std::string RideText(const MapObjectData& o, const char* key, std::string fallback) {
    const std::string* v = o.Property(key);
    return v != nullptr && !v->empty() ? *v : fallback;
}

// Accepts a leading number and ignores what follows: "12abc" gives 12, while "abc" or an empty
// text gives the fallback.
float RideNumber(const MapObjectData& o, const char* key, float fallback) {
    const std::string* v = o.Property(key);
    if (v == nullptr) return fallback;
    char* end = nullptr;
    float f = std::strtof(v->c_str(), &end);
    return end != v->c_str() ? f : fallback;
}

// The fallback serves only a missing property. Any text other than exactly "true", such as "True"
// or "1", is false.
bool RideFlag(const MapObjectData& o, const char* key, bool fallback) {
    const std::string* v = o.Property(key);
    return v == nullptr ? fallback : *v == "true";
}

void PlaceTransportBoat(Map& map, const MapObjectData& o) {
    engine::GameObject* go = map.gameObject()->scene()->CreateGameObject("TransportBoat " + o.name, map.gameObject());
    go->transform().SetPosition(o.position);
    go->transform().SetRotation(o.rotation);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    // Both sides must be positive; a point object or one of size 4 by 0 gets the 2 by 3 area
    // instead.
    area->SetSize(o.size.x > 0 && o.size.y > 0 ? o.size : kBoardingAreaSize);
    area->SetIsTrigger(true);
    // The name must match the component's default stopPointName, by which its Start looks this
    // child up. Without stopX and stopY the boat ends where it began.
    engine::GameObject* stop = go->scene()->CreateGameObject("StopPoint", go);
    stop->transform().SetPosition({RideNumber(o, "stopX", o.position.x), RideNumber(o, "stopY", o.position.y)});
    auto* t = go->AddComponent<CustomMapTranportBoat>();
    t->boatPrefab = RideText(o, "boatPrefab", t->boatPrefab);
}

void PlaceRacingBoat(Map& map, const MapObjectData& o) {
    // Reuses a component already on the map object, so there is one racing set-up per map, and
    // properties absent from the object keep that component's values.
    auto* r = map.gameObject()->GetComponent<CustomMapRacingBoat>();
    if (r == nullptr) r = map.gameObject()->AddComponent<CustomMapRacingBoat>();
    r->boatPrefab = RideText(o, "boatPrefab", r->boatPrefab);
    r->isBoatAutoMoveFirst = RideFlag(o, "isBoatAutoMoveFirst", r->isBoatAutoMoveFirst);
}

void PlaceSubmarine(Map& map, const MapObjectData& o) {
    std::string path = RideText(o, "prefab", kSubmarinePrefab);
    engine::GameObject* sub = engine::Templates::Instantiate(path, map.gameObject(), o.position);
    if (sub == nullptr)
        engine::Log::Error(engine::Format("Map object {0} '{1}': no submarine at {2}", {o.id, o.name, path}));
}

struct RideKind {
    const char* type;
    void (*place)(Map&, const MapObjectData&);
};
constexpr RideKind kRideKinds[] = {{"CustomMapRacingBoat", PlaceRacingBoat},
                                   {"CustomMapTranportBoat", PlaceTransportBoat},
                                   {"ChasingSubmarine", PlaceSubmarine}};

}  // namespace

void PlaceRideObjects(Map& map) {
    for (const MapObjectData& o : map.objectsToPlace)
        for (const RideKind& k : kRideKinds)
            if (o.type == k.type) k.place(map, o);
}

void RegisterRideComponents() {
    using engine::ComponentRegistry;
    // Runs on every call, unlike the component registrations below.
    for (const RideKind& k : kRideKinds) Map::SetObjectPlacer(k.type, k.place);
    // This one name stands for all six registrations, so a repeated call stops here. A new ride
    // component belongs below this check.
    if (ComponentRegistry::Has("RubberBoat")) return;
    ComponentRegistry::Register<RubberBoat>("RubberBoat");
    ComponentRegistry::Register<AnimationEventTrigger>("AnimationEventTrigger");
    ComponentRegistry::Register<CustomMapRacingBoat>("CustomMapRacingBoat");
    ComponentRegistry::Register<CustomMapTranportBoat>("CustomMapTranportBoat");
    ComponentRegistry::Register<TransportJet>("TransportJet");
    ComponentRegistry::Register<ChasingSubmarine>("ChasingSubmarine");
}

}  // namespace game
