/*
 * Turns one map object's data into a game object. The kind table picks a template and a build
 * function by the object's type; that function resizes the template's children and copies custom
 * properties onto its components. Property reads go through one LopProps, and after a fault the
 * build function carries on with fallback values, so PlaceLevelObject looks at the fault once,
 * after the build, and drops the tree if there is one. The tree stays outside the scene until it
 * is fully tuned, which is why points are converted into its space by hand.
 */
#include "enemies/spawners/LevelObjectPlacer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/EnemyRoster.h"
#include "enemies/spawners/HouseSpawnEnemy.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "level/Map.h"
#include "level/MapObjectData.h"
#include "level/objects/AutomaticElevator.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/Elevator.h"
#include "level/objects/ExplosiveBridge.h"
#include "level/objects/MoveByWaypoints.h"
#include "profile/static/SO_BaseUnitStats.h"

namespace game {

namespace {

constexpr float kLopSideInset = 0.1f;        // lift rails stand this far inside the cabin's ends
constexpr float kLopSideHeight = 3.0f;       // tall enough that a jump does not clear them
constexpr float kLopTriggerHeight = 0.6f;    // the boarding area above a lift's floor
constexpr float kLopTopThickness = 0.2f;     // the lid over a lift shaft
constexpr float kLopHouseWalkOut = 4.0f;     // how far in front of its door a house's units spread
constexpr float kLopHouseFeet = 0.6f;        // units come out this far above the house's floor

// The custom properties of one map object, read strictly: the first bad one is kept as the fault.
struct LopProps {
    // Held by reference, so a LopProps must not outlive the map object it reads.
    const MapObjectData& o;
    const engine::GameObject* frame;  // the map, whose space the built tree's root is placed in
    std::optional<std::string> fault;

    const std::string* Find(const char* key) const { return o.Property(key); }
    void Fail(const char* key, const std::string& what) {
        // Later calls do nothing, so a knock-on fault caused by a fallback value cannot hide the
        // property that was wrong first.
        if (!fault) fault = engine::Format("property '{0}' {1}", {key, what});
    }
    // An absent key is no fault and gives the fallback. std::stof stops at the first character it
    // cannot use, so the count of characters used is compared with the whole length: "1.5m" uses 3
    // of 4 and is refused. It throws on text without a number or out of range, and the empty catch
    // lets both reach Fail. It also accepts "inf" and "nan", which the isfinite test turns away.
    float Float(const char* key, float fallback) {
        const std::string* v = Find(key);
        if (v == nullptr) return fallback;
        try {
            size_t used = 0;
            float f = std::stof(*v, &used);
            if (used == v->size() && std::isfinite(f)) return f;
        } catch (const std::exception&) {
        }
        Fail(key, "must be a number, not '" + *v + "'");
        return fallback;
    }
    // Only an authored value is checked; a fallback passes as it is, whatever its sign. When the
    // text is no number, Float has already recorded the fault and the second Fail changes nothing.
    float Positive(const char* key, float fallback) {
        float f = Float(key, fallback);
        if (Find(key) != nullptr && !(f > 0)) Fail(key, "must be above 0, not '" + *Find(key) + "'");
        return f;
    }
    // Same whole-text rule as Float: "3.5" uses 1 of 3 characters and is a fault, not a 3. A value
    // outside the range of int throws and ends in the same Fail.
    int Int(const char* key, int fallback) {
        const std::string* v = Find(key);
        if (v == nullptr) return fallback;
        try {
            size_t used = 0;
            int i = std::stoi(*v, &used);
            if (used == v->size()) return i;
        } catch (const std::exception&) {
        }
        Fail(key, "must be an int, not '" + *v + "'");
        return fallback;
    }
    // The match is exact and in lower case, so "True" or "1" is a fault.
    bool Bool(const char* key, bool fallback) {
        const std::string* v = Find(key);
        if (v == nullptr) return fallback;
        if (*v == "true") return true;
        if (*v == "false") return false;
        Fail(key, "must be true or false, not '" + *v + "'");
        return fallback;
    }
    // Records no fault. A property that is present but empty gives the empty text, not the
    // fallback.
    std::string Text(const char* key, const std::string& fallback) const {
        const std::string* v = Find(key);
        return v == nullptr ? fallback : *v;
    }
    // World points: the object's polyline, else the property as JSON text "[[x, y], ...]".
    std::vector<engine::Vector2> Points(const char* key) {
        std::vector<engine::Vector2> out;
        // A polyline wins and the property is then not read. Its vertices are offsets from the
        // object's position, hence the addition, while the property's points are taken as world
        // coordinates already.
        if (!o.points.empty()) {
            for (const auto& p : o.points) out.push_back(o.position + p);
            return out;
        }
        const std::string* v = Find(key);
        if (v == nullptr) return out;
        // The nesting check runs before the parser. The parser is told not to throw, so bad text
        // gives a discarded value; that and the null value used for refused nesting both fail
        // is_array below.
        engine::Json j =
            engine::JsonNestingFault(*v).empty() ? engine::Json::parse(*v, nullptr, false) : engine::Json();
        bool ok = j.is_array();
        auto fits = [](const engine::Json& n) { return engine::JsonNumberFault<float>(n).empty(); };
        for (const auto& p : ok ? j : engine::Json::array()) {
            if (!p.is_array() || p.size() != 2 || !fits(p[0]) || !fits(p[1])) {
                ok = false;
                break;
            }
            out.push_back({engine::JsonNumberValue<float>(p[0]), engine::JsonNumberValue<float>(p[1])});
        }
        // Points read before the bad one are thrown away, so a caller gets the whole list or
        // nothing: "[[1, 2], [3]]" gives no points. An empty list "[]" passes without a fault, and
        // a caller that needs points has to check the count.
        if (!ok) {
            out.clear();
            Fail(key, "must be a list of points [[x, y], ...], not '" + *v + "'");
        }
        return out;
    }
};

// The map rectangle's size, or the template's own when the object has none.
engine::Vector2 LopSize(const MapObjectData& o, engine::Vector2 fallback) {
    // Each axis falls back on its own: a 6 by 0 rectangle with a fallback of {4, 0.4} gives {6,
    // 0.4}.
    return {o.size.x > 0 ? o.size.x : fallback.x, o.size.y > 0 ? o.size.y : fallback.y};
}

// A box and its drawn rectangle made `size`.
void LopResize(engine::GameObject* g, engine::Vector2 size) {
    // Null is accepted so that the result of a child lookup can be passed straight in.
    if (g == nullptr) return;
    if (auto* c = g->GetComponent<engine::BoxCollider2D>()) c->SetSize(size);
    // A sprite of another shape keeps its own size; the collider has been resized either way.
    if (auto* r = g->GetComponent<engine::SpriteRenderer>(); r != nullptr && r->shape == engine::SpriteShape::Rect)
        r->size = size;
}

engine::GameObject* LopChild(engine::GameObject* root, const char* name) { return root->FindDescendant(name); }

// Puts a child at a world point; the built tree is not under the map yet, so the map's space is
// converted by hand.
void LopPlace(const LopProps& p, engine::GameObject* root, engine::GameObject* child, engine::Vector2 world) {
    if (child == nullptr) return;
    // The world point goes into the map's space and the root's offset is taken off. With an
    // unmoved map, a root at {8, 1} and a world point {10, 5}, the child lands at {2, 4}. Only
    // positions are subtracted, so the root must be neither turned nor scaled, and its position
    // must be set before this is called. One parent between child and root is allowed for below,
    // so a child may sit at most two levels down.
    engine::Vector2 local = p.frame->transform().InverseTransformPoint(world) - root->transform().localPosition();
    if (child->parent() != root && child->parent() != nullptr)
        local = local - child->parent()->transform().localPosition();
    child->transform().SetLocalPosition(local);
}

void LopElevator(engine::GameObject* root, const MapObjectData& o, LopProps& p, const Map&) {
    auto* e = root->GetComponent<Elevator>();
    engine::Vector2 size = LopSize(o, {4, 0.4f});
    engine::GameObject* cabin = LopChild(root, "Cabin");
    LopResize(cabin, size);
    // The destination is where the cabin's floor ends up.
    float topY = p.Float("destinationY", o.position.y + size.y / 2 + 3);
    float destX = p.Float("destinationX", o.position.x);
    // The component's present value comes from the template and serves as the fallback, so a
    // property left out keeps the template's tuning. The other build functions read their
    // properties in the same way.
    if (e != nullptr) e->moveSpeed = p.Positive("moveSpeed", e->moveSpeed);
    LopPlace(p, root, LopChild(root, "Destination"), {destX, topY - size.y / 2});
    engine::GameObject* top = LopChild(root, "Top");
    LopResize(top, {size.x, kLopTopThickness});
    // Half the thickness comes off so that the lid's upper face is level with the cabin's floor at
    // the top stop.
    LopPlace(p, root, top, {destX, topY - kLopTopThickness / 2});
    // The rails stand on the floor: for a cabin of 4 by 0.4 they are centred at x -1.9 and 1.9 and
    // at y 0.2 + 1.5 = 1.7, which puts their lower ends at 0.2.
    for (auto [name, side] : {std::pair<const char*, float>{"Side Left", -1.f}, {"Side Right", 1.f}})
        if (engine::GameObject* s = LopChild(root, name))
            s->transform().SetLocalPosition({side * (size.x / 2 - kLopSideInset), size.y / 2 + kLopSideHeight / 2});
    if (auto* trigger = root->GetComponent<engine::BoxCollider2D>()) {
        // Narrower than the cabin by two insets at each end, so a cabin 4 wide gets an area 3.6
        // wide. The lower limit of 0.2 keeps the width positive for very narrow cabins: 0.3 wide
        // would otherwise give -0.1. The offset rests the area on the cabin's upper face.
        trigger->SetSize({std::max(size.x - 4 * kLopSideInset, 0.2f), kLopTriggerHeight});
        trigger->SetOffset({0, size.y / 2 + kLopTriggerHeight / 2});
    }
}

void LopAutomaticElevator(engine::GameObject* root, const MapObjectData& o, LopProps& p, const Map&) {
    auto* a = root->GetComponent<AutomaticElevator>();
    engine::Vector2 size = LopSize(o, {3, 0.4f});
    LopResize(LopChild(root, "Cabin"), size);
    // Both ends are given as the height of the cabin's floor.
    float botY = p.Float("botY", o.position.y + size.y / 2);
    float topY = p.Float("topY", botY + 3);
    // Equal heights are refused as well, so the two stops of a lift that gets placed are never at
    // the same height.
    if (topY <= botY) p.Fail("topY", engine::Format("must be above the bottom ({0})", {botY}));
    LopPlace(p, root, LopChild(root, "BotPoint"), {o.position.x, botY - size.y / 2});
    LopPlace(p, root, LopChild(root, "TopPoint"), {o.position.x, topY - size.y / 2});
    if (a != nullptr) {
        a->speed = p.Positive("speed", a->speed);
        // Read with Float and not Positive, so a wait of 0 is allowed.
        a->waitTime = p.Float("waitTime", a->waitTime);
        a->isMovingDown = p.Bool("isMovingDown", a->isMovingDown);
    }
}

// For a deck of 8 by 0.4 the charges end up at x -2 and 2 and y -0.4, one full deck height below
// its centre.
void LopBridge(engine::GameObject* root, const MapObjectData& o, LopProps& p, const Map&) {
    engine::Vector2 size = LopSize(o, {8, 0.4f});
    LopResize(root, size);
    if (auto* b = root->GetComponent<ExplosiveBridge>()) b->delayExplode = p.Float("delayExplode", b->delayExplode);
    // The charges hang under the deck at a quarter from each end.
    for (auto [name, side] : {std::pair<const char*, float>{"C4 Left", -1.f}, {"C4 Right", 1.f}})
        if (engine::GameObject* c = LopChild(root, name)) c->transform().SetLocalPosition({side * size.x / 4, -size.y});
}

// Shared by two kinds that differ only in their template and in the size used when the map object
// has none.
void LopMover(engine::GameObject* root, const MapObjectData& o, LopProps& p, engine::Vector2 fallbackSize) {
    LopResize(root, LopSize(o, fallbackSize));
    auto* m = root->GetComponent<MoveByWaypoints>();
    if (m == nullptr) return;
    m->speed = p.Positive("speed", m->speed);
    m->loop = p.Bool("loop", m->loop);
    m->startOnAwake = p.Bool("startOnAwake", m->startOnAwake);
    std::vector<engine::Vector2> points = p.Points("waypoints");
    // An object with neither a polyline nor the property reaches this check too, since Points
    // gives an empty list for it without a fault. A polyline with a single vertex is refused in
    // the same way.
    if (!p.fault && points.size() < 2) p.Fail("waypoints", "needs at least 2 points (or a polyline)");
    m->waypoints = std::move(points);
}

void LopDestructible(engine::GameObject* root, const MapObjectData& o, LopProps& p, const Map&) {
    auto* d = root->GetComponent<DestructibleUnit>();
    engine::Vector2 size = LopSize(o, {0.8f, 0.8f});
    LopResize(root, size);
    if (d == nullptr) return;
    d->isDealDamageAround = p.Bool("isDealDamageAround", d->isDealDamageAround);
    d->yOffsetSpawnEffect = p.Float("yOffsetSpawnEffect", d->yOffsetSpawnEffect);
    bool hasHp = p.Find("hp") != nullptr, hasDamage = p.Find("damage") != nullptr;
    // Without a statistics asset the fallbacks are 10 health and 0 damage. They matter when just
    // one of the two is authored: damage alone then makes statistics with 10 health.
    float hp = p.Positive("hp", d->baseStats ? d->baseStats->HP() : 10);
    float damage = p.Float("damage", d->baseStats ? d->baseStats->Damage() : 0);
    if (hasHp || hasDamage) {
        // The authored values on top of the kind's statistics.
        auto s = d->baseStats ? std::make_shared<SO_BaseUnitStats>(*d->baseStats) : std::make_shared<SO_BaseUnitStats>();
        s->_hp = hp;
        s->_damage = damage;
        d->baseStats = s;
    }
    // Still null only when the template has no statistics and neither hp nor damage was authored,
    // because either property makes a set above.
    if (!d->baseStats) p.Fail("hp", "is needed: the kind has no statistics asset");
}

void LopHouse(engine::GameObject* root, const MapObjectData& o, LopProps& p, const Map& map) {
    auto* h = root->GetComponent<HouseSpawnEnemy>();
    engine::Vector2 size = LopSize(o, {6, 3});
    // Sized directly, without LopResize, so the sprite's shape is not checked and a collider on
    // the root keeps its size.
    if (auto* r = root->GetComponent<engine::SpriteRenderer>()) r->size = size;
    if (h == nullptr) return;
    h->totalUnits = p.Int("count", h->totalUnits);
    if (h->totalUnits < 1) p.Fail("count", "must be at least 1");
    h->levelUnit = p.Int("levelUnit", h->levelUnit);
    h->timeDelaySpawn = p.Float("timeDelaySpawn", h->timeDelaySpawn);
    h->isFinalHouse = p.Bool("isFinalHouse", h->isFinalHouse);
    if (p.Find("enemyId") != nullptr) {
        int id = p.Int("enemyId", 0);
        // The lookup is skipped once any fault is recorded; the Fail that follows then has no
        // effect and the earlier fault is the one logged.
        const EnemyKind* kind = p.fault ? nullptr : EnemyRoster::Find(id);
        if (kind == nullptr)
            p.Fail("enemyId", engine::Format("names no enemy kind ({0})", {id}));
        else
            h->enemyPrefabs = {kind->templatePath};
    }
    // Comes after enemyId and so wins when both are given, though an unknown enemyId still gets
    // the house left out. With neither, the template's own list stays.
    if (p.Find("enemyPrefab") != nullptr) h->enemyPrefabs = {p.Text("enemyPrefab", "")};
    // A house of 6 by 3 at {20, 5} has its floor at 3.5, so units appear at {20, 4.1} and spread
    // between x 13 and x 17, its left edge.
    float floorY = o.position.y - size.y / 2;
    float doorX = o.position.x;
    h->spawnPoint = {doorX, floorY + kLopHouseFeet};
    // The soldier comes from the left: the units spread out in front of the house on that side.
    h->mostLeftPoint = {doorX - size.x / 2 - kLopHouseWalkOut, floorY + kLopHouseFeet};
    h->mostRightPoint = {doorX - size.x / 2, floorY + kLopHouseFeet};
    h->lockPointTop = {doorX, p.Float("lockTopY", map.marginTop.y)};
    if (engine::GameObject* roof = LopChild(root, "Roof")) roof->transform().SetLocalPosition({0, size.y / 2 + 0.2f});
    if (engine::GameObject* door = LopChild(root, "Door"))
        door->transform().SetLocalPosition({0, -size.y / 2 + 0.9f});
    // The distance counts from the house's left edge: a house 6 wide with the default of 4 has its
    // sensor 7 left of its centre.
    if (engine::GameObject* sensor = LopChild(root, "Sensor"))
        sensor->transform().SetLocalPosition({-size.x / 2 - p.Float("sensorDistance", 4), -size.y / 2 + 1});
}

// One row per map object type. The type text must equal the object's exactly, and a null template
// path sends LopTemplate to the object's properties.
struct LopKind {
    const char* type;
    const char* templatePath;  // none: chosen by the object's `kind`
    void (*build)(engine::GameObject*, const MapObjectData&, LopProps&, const Map&);
};

using LopBuild = void (*)(engine::GameObject*, const MapObjectData&, LopProps&, const Map&);
// LopBuild has no argument for a fallback size, so a lambda without captures, which converts to a
// plain function pointer, supplies it.
constexpr LopBuild kLopBar = [](engine::GameObject* g, const MapObjectData& o, LopProps& p, const Map&) {
    LopMover(g, o, p, {4, 0.4f});
};
constexpr LopBuild kLopPlatform = [](engine::GameObject* g, const MapObjectData& o, LopProps& p, const Map&) {
    LopMover(g, o, p, {2, 0.4f});
};

// Both registration and placing walk this table, so a new row is enough to have its type
// registered and found.
constexpr LopKind kLopKinds[] = {
    {"Elevator", LevelObjectTemplates::kElevator, LopElevator},
    {"AutomaticElevator", LevelObjectTemplates::kAutomaticElevator, LopAutomaticElevator},
    {"ExplosiveBridge", LevelObjectTemplates::kExplosiveBridge, LopBridge},
    {"AutoMoveBar", LevelObjectTemplates::kAutoMoveBar, kLopBar},
    {"MoveByWaypoints", LevelObjectTemplates::kWaypointPlatform, kLopPlatform},
    {"DestructibleUnit", nullptr, LopDestructible},
    {"HouseSpawnEnemy", LevelObjectTemplates::kHouse, LopHouse},
};

// The template of an object: its kind's, or a destructible's by its `kind` property.
std::optional<std::string> LopTemplate(const LopKind& k, LopProps& p) {
    // Gives no path only after recording a fault, and PlaceLevelObject relies on that when it
    // reads the fault without testing it.
    if (k.templatePath != nullptr) return k.templatePath;
    std::string kind = p.Text("kind", "barrel");
    if (kind == "barrel") return LevelObjectTemplates::kDestructibleBarrel;
    if (kind == "crate") return LevelObjectTemplates::kDestructibleCrate;
    p.Fail("kind", "must be barrel or crate, not '" + kind + "'");
    return std::nullopt;
}

}  // namespace

void RegisterLevelObjectPlacers() {
    for (const LopKind& k : kLopKinds)
        Map::SetObjectPlacer(k.type, [](Map& map, const MapObjectData& o) { PlaceLevelObject(map, o); });
}

// The order matters: the root is positioned before the build function runs, because LopPlace
// subtracts the root's position, and the scene adopts the tree only after the fault check.
engine::GameObject* PlaceLevelObject(Map& map, const MapObjectData& o) {
    std::string where = engine::Format("{0}: object {1} '{2}'", {map.FileName(), o.id, o.name});
    const LopKind* kind = nullptr;
    for (const LopKind& k : kLopKinds)
        if (o.type == k.type) kind = &k;
    if (kind == nullptr) {
        engine::Log::Error(where + ": unknown type '" + o.type + "', left out");
        return nullptr;
    }
    LopProps props{o, map.gameObject(), std::nullopt};
    std::optional<std::string> path = LopTemplate(*kind, props);
    if (!path) {
        engine::Log::Error(where + ": " + *props.fault + ", left out");
        return nullptr;
    }
    std::unique_ptr<engine::GameObject> built = engine::Templates::Build(*path);
    if (!built) {
        engine::Log::Error(where + ": the template '" + *path + "' could not be made, left out");
        return nullptr;
    }
    engine::GameObject* parent = map.gameObject();
    built->transform().SetLocalPosition(parent->transform().InverseTransformPoint(o.position));
    if (o.name.size() > 0) built->SetName(o.name);
    kind->build(built.get(), o, props, map);
    // Returning here destroys the tree through its unique_ptr; nothing has entered the scene yet,
    // so there is nothing to undo.
    if (props.fault) {
        engine::Log::Error(where + ": " + *props.fault + ", left out");
        return nullptr;
    }
    // Tuned before it wakes: the lifts read their end points when they do.
    return parent->scene()->Adopt(std::move(built), parent);
}

}  // namespace game
