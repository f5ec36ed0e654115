/*
 * Builds a survival arena from a loaded map and hands enemy units to its spawn locations. Load
 * makes one location for each planned entry and keeps handles and kinds in two lists that share an
 * index. That index is the location id which GetLocationCanSpawnUnit returns and
 * AddUnitToSpawnLocation takes; Init writes it into the locations. Handles are resolved at each
 * use, so a location that is gone is skipped while the ids of the others stay the same.
 */
#include "enemies/spawners/MapSurvival.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "level/Map.h"

namespace game {

// The two constants live in different classes; changing one alone stops the build here.
static_assert(MapLoader::kLiftDrop == LocationElevator::kDrop, "the arena plans the lift's drop the lift makes");

namespace {

using Kind = MapPlan::LocationKind;

// A higher order is drawn in front: a house's door (-4) covers its wall (-5), and a lift's cabin
// (-3) covers its shaft (-6).
void Art(engine::GameObject* go, engine::Vector2 size, engine::Color color, int order) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->shape = engine::SpriteShape::Rect;
    sr->size = size;
    sr->color = color;
    sr->sortingOrder = order;
}

// The component of a planned location, with its place and its art (a house and its door, a lift's
// shaft and cabin); the object sits where the location's own position is read from.
BaseSpawnLocation* BuildLocation(const MapPlan::LocationPlan& l, engine::GameObject* parent) {
    engine::Scene& scene = *parent->scene();
    engine::GameObject* go = scene.CreateGameObject(l.name.empty() ? "Location" : l.name, parent);
    BaseSpawnLocation* loc = nullptr;
    switch (l.kind) {
        case Kind::Ground: {
            go->transform().SetPosition(l.spawnPoint);
            auto* g = go->AddComponent<LocationGround>();
            g->startPosition = l.startPosition;
            loc = g;
            break;
        }
        case Kind::Parachutist: {
            go->transform().SetPosition(l.position);
            auto* p = go->AddComponent<LocationParachutist>();
            p->mostLeftPoint = l.mostLeftPoint;
            p->mostRightPoint = l.mostRightPoint;
            loc = p;
            break;
        }
        case Kind::House: {
            go->transform().SetPosition(l.position);
            Art(go, l.size, {0.55f, 0.42f, 0.3f, 1}, -5);
            engine::GameObject* door = scene.CreateGameObject("Door", go);
            // Raised by half its height so that the door's lower edge sits at the spawn point's
            // height.
            door->transform().SetPosition({l.position.x, l.spawnPoint.y + LocationHouse::kDoorRise / 2});
            Art(door, {1.2f, LocationHouse::kDoorRise}, {0.25f, 0.18f, 0.12f, 1}, -4);
            loc = go->AddComponent<LocationHouse>();
            break;
        }
        case Kind::Elevator: {
            // Made under the group and not under the lift's object, so the shaft does not follow
            // when that object moves. The cabin below is a child of it and does.
            engine::GameObject* shaft = scene.CreateGameObject((l.name.empty() ? "Lift" : l.name) + " Shaft", parent);
            shaft->transform().SetPosition(l.position);
            Art(shaft, l.size, {0.35f, 0.38f, 0.42f, 1}, -6);
            // The lift is the location's own object: its cabin floor is the spawn point.
            go->transform().SetPosition(l.spawnPoint);
            auto* cabin = scene.CreateGameObject("Cabin", go);
            // The cabin is 0.3 high, so lowering its centre by 0.15 puts its upper face exactly at
            // the object's origin.
            cabin->transform().SetLocalPosition({0, -0.15f});
            Art(cabin, {l.size.x, 0.3f}, {0.7f, 0.7f, 0.72f, 1}, -3);
            loc = go->AddComponent<LocationElevator>();
            break;
        }
        // Both aircraft kinds share one component, and the flag tells them apart.
        case Kind::Bombardier:
        case Kind::Helicopter: {
            go->transform().SetPosition(l.spawnPoint);
            auto* a = go->AddComponent<LocationAircraft>();
            a->isHelicopter = l.kind == Kind::Helicopter;
            loc = a;
            break;
        }
    }
    // Written without a null check, so each kind must set `loc` above; a new kind without its own
    // case would crash here.
    loc->spawnPoint = l.spawnPoint;
    loc->noSpawnTypes = l.noSpawnTypes;
    loc->minLevelUnit = l.minLevelUnit;
    loc->maxLevelUnit = l.maxLevelUnit;
    return loc;
}

}  // namespace

// Gives null both when the map cannot be loaded and when it is no survival arena.
MapSurvival* MapSurvival::Load(std::string_view resourcePath, engine::GameObject* parent) {
    Map* m = MapLoader::Load(resourcePath, parent);
    if (m == nullptr) return nullptr;
    if (!m->isSurvivalArena) {
        engine::Log::Error(m->FileName() + ": not a survival arena (the map property 'survivalArena' is not set)");
        // The map's objects already exist at this point, so they are destroyed to leave nothing
        // behind under the parent.
        engine::DestroyImmediate(m->gameObject());
        return nullptr;
    }
    engine::GameObject* root = m->gameObject();
    // Sits on the map's root object, so the arena goes when the map goes.
    auto* arena = root->AddComponent<MapSurvival>();
    arena->map = engine::Handle<Map>(m);
    engine::GameObject* group = root->scene()->CreateGameObject("Locations", root);
    for (const auto& l : m->spawnLocations) {
        // Both lists grow together. LocationsOf reads `kinds` by the index of `locations`, so
        // adding to one without the other breaks it.
        arena->locations.emplace_back(BuildLocation(l, group));
        arena->kinds.push_back(l.kind);
    }
    return arena;
}

// Gives {0, 0} once the map is gone, as CameraInitialPoint does.
engine::Vector2 MapSurvival::PlayerSpawnPoint() const {
    const Map* m = map.Get();
    return m != nullptr ? m->playerSpawnPoint : engine::Vector2{};
}

engine::Vector2 MapSurvival::CameraInitialPoint() const {
    const Map* m = map.Get();
    return m != nullptr ? m->cameraInitialPoint : engine::Vector2{};
}

// Ids follow the list's order, so this has to run after Load has filled it.
void MapSurvival::Init() {
    for (size_t i = 0; i < locations.size(); ++i)
        if (BaseSpawnLocation* l = locations[i].Get()) l->id = static_cast<int>(i);
    SetDefaultMapMargin();
}

void MapSurvival::SetDefaultMapMargin() {
    if (Map* m = map.Get()) m->SetDefaultMapMargin();
}

// Leaves out locations that are gone, are busy spawning or do not accept this unit. The result may
// be empty, so a caller must check before picking from it.
std::vector<int> MapSurvival::GetLocationCanSpawnUnit(SurvivalEnemy unit) const {
    std::vector<int> ids;
    for (size_t i = 0; i < locations.size(); ++i)
        if (const BaseSpawnLocation* l = locations[i].Get(); l != nullptr && !l->isSpawning && l->Accepts(unit))
            ids.push_back(static_cast<int>(i));
    return ids;
}

void MapSurvival::AddUnitToSpawnLocation(SurvivalEnemy unit, int locationId, int minLevelUnit, int maxLevelUnit) {
    // The negative test comes first because the cast would turn -1 into a huge index. An id in
    // range whose location is gone passes this check, and its unit is dropped without a log line.
    if (locationId < 0 || static_cast<size_t>(locationId) >= locations.size()) {
        engine::Log::Error("MapSurvival: no location " + std::to_string(locationId));
        return;
    }
    if (BaseSpawnLocation* l = locations[static_cast<size_t>(locationId)].Get())
        l->AddUnit(unit, minLevelUnit, maxLevelUnit);
}

// A location that cannot spawn now is passed over, not waited for; it is asked again only at the
// next call.
void MapSurvival::Spawn() {
    for (const auto& h : locations)
        if (BaseSpawnLocation* l = h.Get(); l != nullptr && l->CanSpawn()) l->Spawn();
}

// The pointers are raw and hold only while the locations exist, so they should be used at once and
// not stored.
std::vector<BaseSpawnLocation*> MapSurvival::LocationsOf(MapPlan::LocationKind kind) const {
    std::vector<BaseSpawnLocation*> out;
    for (size_t i = 0; i < locations.size(); ++i)
        if (kinds[i] == kind)
            if (BaseSpawnLocation* l = locations[i].Get()) out.push_back(l);
    return out;
}

}  // namespace game
