/*
 * Builds trigger boxes under the map for boss arenas and air fights, and registers their builders
 * along with those of the level objects. Each starts from TriggerBox and then gets a component to
 * fill: a boss arena from the object's own properties, an air trigger from the entry of the map's
 * spawn data that its index property picks. A number that cannot be read is logged and replaced by
 * a default, so the object is still placed.
 */
#include "enemies/spawners/MapObjectPlacer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "enemies/spawners/LevelObjectPlacer.h"
#include "enemies/spawners/TriggerPointAir.h"
#include "enemies/spawners/TriggerPointBoss.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/StaticValue.h"
#include "level/Map.h"
#include "level/Zone.h"

namespace game {

namespace {

constexpr float kArenaWallThickness = 0.5f;
constexpr float kArenaWallHeight = 14.0f;
constexpr engine::Vector2 kAirTriggerSize{1, 12};

float FloatProperty(const MapObjectData& o, const char* key, float fallback, bool* found = nullptr) {
    const std::string* v = o.Property(key);
    if (found) *found = v != nullptr;
    if (v == nullptr) return fallback;
    try {
        return std::stof(*v);
    } catch (...) {
        engine::Log::Error(engine::Format("Map object {0} '{1}': property '{2}' is not a number", {o.id, o.name, key}));
        return fallback;
    }
}

// Goes through float and cuts toward zero, so "2.9" gives 2.
int IntProperty(const MapObjectData& o, const char* key, int fallback) {
    return static_cast<int>(FloatProperty(o, key, static_cast<float>(fallback)));
}

// The box is a child of the map, but `at` is a world position.
engine::GameObject* TriggerBox(Map& map, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* g = map.gameObject()->scene()->CreateGameObject(name, map.gameObject());
    g->transform().SetPosition(at);
    auto* c = g->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(true);
    return g;
}

// The zone around a point, for the arena's right wall.
Zone* ZoneAt(const Map& map, float x) {
    // Zones that lack either wall are skipped. The walls are compared by min and max because
    // either may be the left one. Both ends count as inside, so a point on a border shared by two
    // zones gets the one listed first.
    for (const auto& h : map.mainZones) {
        Zone* z = h.Get();
        if (z == nullptr || z->wallStart.Get() == nullptr || z->wallEnd.Get() == nullptr) continue;
        float a = z->wallStart.Get()->transform().position().x, b = z->wallEnd.Get()->transform().position().x;
        if (x >= std::min(a, b) && x <= std::max(a, b)) return z;
    }
    return nullptr;
}

bool IsAirTrigger(const MapObjectData& o) {
    return o.type == "TriggerPointBomber" || o.type == "TriggerPointHelicopter";
}

void PlaceAirTrigger(Map& map, const MapObjectData& o) {
    bool bomber = o.type == "TriggerPointBomber";
    // Both sides must be above 0, otherwise the whole default is used: a 3 by 0 object becomes 1
    // by 12, not 3 by 12.
    engine::Vector2 size = o.size.x > 0 && o.size.y > 0 ? o.size : kAirTriggerSize;
    // Without the property the first entry of the spawn data is used. An index outside the list
    // still places the trigger, with the component's own defaults.
    int index = IntProperty(o, bomber ? "bomberPoint" : "helicopterPoint", 0);
    if (bomber) {
        auto* t = TriggerBox(map, "TriggerPointBomber", o.position, size)->AddComponent<TriggerPointBomber>();
        if (index >= 0 && index < static_cast<int>(map.mapData.bomberData.size())) {
            t->levelInNormal = map.mapData.bomberData[index].levelInNormal;
            t->isFromLeft = map.mapData.bomberData[index].isFromLeft;
        }
    } else {
        auto* t = TriggerBox(map, "TriggerPointHelicopter", o.position, size)->AddComponent<TriggerPointHelicopter>();
        if (index >= 0 && index < static_cast<int>(map.mapData.helicopterData.size())) {
            t->levelInNormal = map.mapData.helicopterData[index].levelInNormal;
            t->isFinalBoss = map.mapData.helicopterData[index].isFinalBoss;
        }
    }
}

}  // namespace

bool PlaceBossArena(Map& map, const MapObjectData& o) {
    const std::string* prefab = o.Property("bossPrefab");
    if (prefab == nullptr || prefab->empty()) {
        engine::Log::Error(engine::Format("Map object {0} '{1}': a boss arena needs 'bossPrefab'", {o.id, o.name}));
        return false;
    }
    engine::GameObject* go = TriggerBox(map, "TriggerPointBoss " + o.name, o.position,
                                        o.size.x > 0 && o.size.y > 0 ? o.size : engine::Vector2{1, 6});
    // The walls close behind the soldier and at the arena's far end (its zone's end by default).
    bool hasRight = false;
    // For an object at x 30 and 4 wide the left wall defaults to 30 - 2 - 1 = 27, which is 1
    // beyond the trigger's left edge, and the player's stand position further down becomes 29.
    float leftX = FloatProperty(o, "lockLeftX", o.position.x - o.size.x / 2 - 1);
    float rightX = FloatProperty(o, "lockRightX", 0, &hasRight);
    // The object's own position picks the zone, whose rightmost wall is used. Outside every zone
    // the map's right margin takes its place.
    if (!hasRight) {
        Zone* z = ZoneAt(map, o.position.x);
        rightX = z != nullptr ? std::max(z->wallStart.Get()->transform().position().x,
                                         z->wallEnd.Get()->transform().position().x)
                              : map.marginRight.x;
    }
    float wallY = o.position.y;
    for (auto [name, x] : {std::pair<const char*, float>{"LockWallLeft", leftX}, {"LockWallRight", rightX}}) {
        engine::GameObject* w = go->scene()->CreateGameObject(name, go);
        w->SetLayer(StaticValue::LAYER_OBSTACLE());
        // Set in world space, so the walls stand where intended although they are children of the
        // trigger.
        w->transform().SetPosition({x, wallY});
        w->AddComponent<engine::BoxCollider2D>()->SetSize({kArenaWallThickness, kArenaWallHeight});
    }
    auto* t = go->AddComponent<TriggerPointBoss>();
    t->bossPrefab = *prefab;
    t->levelInNormal = IntProperty(o, "levelInNormal", t->levelInNormal);
    t->hpScaleNormal = FloatProperty(o, "hpScaleNormal", t->hpScaleNormal);
    // The boss appears at the right wall unless told otherwise. This must come before the next
    // line, where the base position takes its defaults from the spawn position axis by axis.
    t->spawnPosition = {FloatProperty(o, "spawnX", rightX), FloatProperty(o, "spawnY", o.position.y)};
    t->basePosition = {FloatProperty(o, "baseX", t->spawnPosition.x), FloatProperty(o, "baseY", t->spawnPosition.y)};
    t->playerStandPosition = {leftX + 2, o.position.y};
    // Reached only when the arena has been built; an object refused for its missing boss leaves
    // the flag alone.
    map.isFinishedByBoss = true;
    return true;
}

// One authored trigger of either kind turns the generated ones off for the whole map, so a map
// that places a bomber must place its helicopters too.
void PlaceMapObjects(Map& map) {
    // A map that does not place its air fights gets them where the spawn data says.
    if (std::none_of(map.objectsToPlace.begin(), map.objectsToPlace.end(), IsAirTrigger)) BuildAirTriggers(map);
}

void RegisterMapObjectPlacers() {
    // The lambda drops the bool result; PlaceAirTrigger returns nothing and is passed directly.
    Map::SetObjectPlacer("TriggerPointBoss", [](Map& map, const MapObjectData& o) { PlaceBossArena(map, o); });
    Map::SetObjectPlacer("TriggerPointBomber", PlaceAirTrigger);
    Map::SetObjectPlacer("TriggerPointHelicopter", PlaceAirTrigger);
    RegisterLevelObjectPlacers();
}

}  // namespace game
