/*
 * Runs the air fights of a map. Both kinds of trigger arm a sensor on waking, fire once, take
 * their aircraft from the enemy pools, bring it in at a point of the camera and add it to the run.
 * The bomber trigger is then finished, while the helicopter trigger closes its walls, narrows the
 * camera and listens for deaths before it opens the area again. The builder at the end makes both
 * kinds from the map's data.
 */
#include "enemies/spawners/TriggerPointAir.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPools.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "units/UnitDieData.h"

namespace game {

namespace {
// A missing collider is logged and returned as null, and the callers then skip the arming.
engine::Collider2D* SensorOf(engine::Component& c) {
    auto* col = c.GetComponent<engine::Collider2D>();
    if (col == nullptr) engine::Log::Error("Helicopter area sensor NULL");
    return col;
}

// Falls back in steps: the camera's spawn point for that side, then the camera's own position,
// then the origin when there is no camera.
engine::Vector2 AirEntry(bool left) {
    CameraFollow* cam = CameraFollow::Current();
    engine::GameObject* p = cam ? (left ? cam->pointAirSpawnLeft() : cam->pointAirSpawnRight()) : nullptr;
    if (p != nullptr) return p->transform().position();
    return cam ? cam->transform().position() : engine::Vector2{};
}

Map* CurrentMap() { return engine::SceneManager::ActiveScene().FindObjectOfType<Map>(); }
}  // namespace

// ---- air strike ----

void TriggerPointBomber::Configure(const engine::Json& f) {
    // Each field passes its current value as the fallback, so a key left out keeps the default.
    bomberPrefab = engine::Read<std::string>(f, "bomberPrefab", bomberPrefab);
    levelInNormal = engine::Read<int>(f, "levelInNormal", levelInNormal);
    isFromLeft = engine::Read<bool>(f, "isFromLeft", isFromLeft);
}

void TriggerPointBomber::Awake() {
    if (engine::Collider2D* s = SensorOf(*this)) s->SetEnabled(true);
}

void TriggerPointBomber::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!fired && SpawnRules::IsSoldier(other)) Fire();
}

void TriggerPointBomber::Fire() {
    if (fired) return;
    // Set before anything spawns, so a second contact or a direct call cannot send another bomber.
    fired = true;
    EnemyServices& run = EnemyServices::Current();
    int level = run.Mode() == GameMode::Campaign ? SpawnRules::StageEnemyLevel() : levelInNormal;
    if (BaseEnemy* e = EnemyPools::Current().Take(bomberPrefab)) {
        // The side is set before activation, and the same flag picks the entry point, so the
        // bomber and its start agree.
        if (auto* bomber = dynamic_cast<EnemyBomber*>(e)) bomber->isFromLeft = isFromLeft;
        e->Active(e->id, level, AirEntry(isFromLeft));
        run.AddUnit(e);
    }
    // Switched off even when the pool gave no bomber: the trigger is spent either way.
    if (auto* s = GetComponent<engine::Collider2D>()) s->SetEnabled(false);
}

// ---- helicopter fight ----

void TriggerPointHelicopter::Configure(const engine::Json& f) {
    helicopterPrefabs = engine::Read<std::string>(f, "helicopterPrefabs", helicopterPrefabs);
    wallStartName = engine::Read<std::string>(f, "wallStart", wallStartName);
    wallEndName = engine::Read<std::string>(f, "wallEnd", wallEndName);
    levelInNormal = engine::Read<int>(f, "levelInNormal", levelInNormal);
    isFinalBoss = engine::Read<bool>(f, "isFinalBoss", isFinalBoss);
}

void TriggerPointHelicopter::Awake() {
    // The event reports the death of any unit; OnUnitDie picks out the ones this trigger sent.
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnUnitDie(d.Unit()); });
    if (engine::Collider2D* s = SensorOf(*this)) s->SetEnabled(true);
    // The walls start hidden so that the soldier can walk in.
    ShowWalls(false);
}

void TriggerPointHelicopter::ShowWalls(bool show) {
    for (const std::string* n : {&wallStartName, &wallEndName})
        if (engine::GameObject* w = gameObject()->FindDescendant(*n)) w->SetActive(show);
}

void TriggerPointHelicopter::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!fired && SpawnRules::IsSoldier(other)) Fire();
}

void TriggerPointHelicopter::Fire() {
    if (fired) return;
    fired = true;
    SpawnHelicopter();
    ShowWalls(true);
    // Each side is limited on its own: a wall that is not found leaves that margin as it was.
    if (CameraFollow* cam = CameraFollow::Current()) {
        if (engine::GameObject* w = gameObject()->FindDescendant(wallStartName))
            cam->SetMarginLeft(w->transform().position().x);
        if (engine::GameObject* w = gameObject()->FindDescendant(wallEndName))
            cam->SetMarginRight(w->transform().position().x);
    }
    if (auto* s = GetComponent<engine::Collider2D>()) s->SetEnabled(false);
}

void TriggerPointHelicopter::SpawnHelicopter() {
    EnemyServices& run = EnemyServices::Current();
    BaseEnemy* e = EnemyPools::Current().Take(helicopterPrefabs);
    if (e == nullptr) return;
    // The difficulty bonus and the clamp apply in the campaign only: 5 on Hard becomes 7, while in
    // other modes levelInNormal is used as it stands.
    int level = run.Mode() == GameMode::Campaign ? SpawnRules::BossLevel(levelInNormal) : levelInNormal;
    e->Active(e->id, level, AirEntry(false));
    if (auto* heli = dynamic_cast<EnemyHelicopter*>(e)) heli->GetNextDestination();
    Map* map = CurrentMap();
    // Placement is copied, changed and put back, so the fields not set here keep their values.
    EnemyPlacement p = e->Placement();
    p.isMainUnit = true;
    p.zoneId = map ? map->CurrentZoneId : 0;
    // The helicopter of the stage's final fight dies like a boss and ends the stage.
    p.isMiniBoss = isFinalBoss;
    e->Place(p);
    e->SetTarget(run.Player());
    // The list is what ties a later death event to this trigger; without the entry the walls would
    // stay closed.
    activeUnits.emplace_back(e);
    run.AddUnit(e);
    if (map != nullptr) map->AddMainUnitToCurrentZone(e);
}

void TriggerPointHelicopter::OnUnitDie(BaseUnit* unit) {
    // Deaths of units not in the list are ignored. The walls open and the margins return to the
    // map's defaults only when the last listed unit is gone, so with two listed the first death
    // would just shorten the list.
    auto it = std::find(activeUnits.begin(), activeUnits.end(), engine::Handle<BaseUnit>(unit));
    if (unit == nullptr || it == activeUnits.end()) return;
    StopAllCoroutines();
    activeUnits.erase(it);
    if (!activeUnits.empty()) return;
    ShowWalls(false);
    if (Map* map = CurrentMap()) map->SetDefaultMapMargin();
}

void BuildAirTriggers(Map& map) {
    auto box = [&map](const char* name, engine::Vector2 at) {
        engine::GameObject* g = engine::SceneManager::ActiveScene().CreateGameObject(name, map.gameObject());
        g->transform().SetPosition(at);
        // The collider is added before the trigger component, because that component's Awake looks
        // for it. At 1 wide and 12 high, the box can be crossed on foot or in a jump.
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->SetSize({1, 12});
        c->SetIsTrigger(true);
        return g;
    };
    for (const BomberPointData& b : map.mapData.bomberData) {
        auto* t = box("TriggerPointBomber", b.position)->AddComponent<TriggerPointBomber>();
        // Setting these after the component is added is soon enough, since they are first read
        // when the trigger fires.
        t->levelInNormal = b.levelInNormal;
        t->isFromLeft = b.isFromLeft;
    }
    for (const HelicopterPointData& h : map.mapData.helicopterData) {
        auto* t = box("TriggerPointHelicopter", h.position)->AddComponent<TriggerPointHelicopter>();
        t->levelInNormal = h.levelInNormal;
        t->isFinalBoss = h.isFinalBoss;
    }
}

}  // namespace game
