/*
 * Runs doors that open on an alarm and release campaign enemies one by one. A sensor calls Alarm,
 * Update moves the door to its destination, and SpawnUnit then keeps itself going through one
 * named timer, which the death of a released unit restarts. The number of releases, not of
 * survivors, decides the end. The two variants supply the door, its destination and the way their
 * sensor is switched off.
 */
#include "enemies/spawners/AlarmSpawner.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "units/CombatServices.h"
#include "units/UnitDieData.h"

namespace game {

void AlarmSpawner::Configure(const engine::Json& f) {
    using engine::Read;
    totalUnits = Read<int>(f, "totalUnits", totalUnits);
    minLevel = Read<int>(f, "minLevel", minLevel);
    maxLevel = Read<int>(f, "maxLevel", maxLevel);
    timeBetweenSpawn = engine::ReadAmount(f, "timeBetweenSpawn", timeBetweenSpawn);
    doorMoveSpeed = engine::ReadAmount(f, "doorMoveSpeed", doorMoveSpeed);
    delayAlarm = Read<float>(f, "delayAlarm", delayAlarm);
    if (auto it = f.find("spawnPoints"); it != f.end())
        for (const auto& p : *it) spawnPoints.push_back(engine::ReadVector2(p));
    if (auto it = f.find("enemyPrefabs"); it != f.end()) enemyPrefabs = it->get<std::vector<std::string>>();
}

void AlarmSpawner::Start() {
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnUnitDie(d.Unit()); });
    bountyPerUnit = SpawnRules::BountyPerUnit(totalUnits);
}

void AlarmSpawner::Alarm() {
    if (isAlarm || isExhausted) return;
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_DOOR_OPEN);
    // isAlarm has to be true before the coroutine starts, since the loop tests it on entry and
    // would end at once.
    isAlarm = isOpeningDoor = true;
    StartCoroutine(AlarmLoop(), "AlarmLoop");
    TurnSensorOff();
}

engine::Coroutine AlarmSpawner::AlarmLoop() {
    while (isAlarm) {
        CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_MILITARY_ALARM);
        co_await engine::Wait(delayAlarm);
    }
}

void AlarmSpawner::Update() {
    if (!isOpeningDoor) return;
    engine::GameObject* door = Door();
    // With no door to wait for, the first unit comes out at once.
    if (door == nullptr) {
        isOpeningDoor = false;
        SpawnUnit();
        return;
    }
    engine::Vector2 p = door->transform().position();
    engine::Vector2 to = DoorDestination();
    // Only the height decides arrival, and the last 0.1 is a snap. At the default speed of 2 the
    // laboratory door travels 1.26 of its 1.36 units in about 0.63 s and is then set in place.
    if (std::fabs(p.y - to.y) > kArrive) {
        float step = doorMoveSpeed * engine::Time::deltaTime();
        door->transform().SetPosition({p.x, engine::mathf::MoveTowards(p.y, to.y, step)});
        OnDoorStep(door);
        return;
    }
    door->transform().SetPosition(to);
    isOpeningDoor = false;
    SpawnUnit();
}

void AlarmSpawner::SpawnUnit() {
    // Reached by the call after the last release: with totalUnits at 5, the sixth call ends the
    // alarm and disables the component.
    if (unitSpawned >= totalUnits) {
        isExhausted = true;
        isAlarm = false;
        StopAllCoroutines();
        SetEnabled(false);
        return;
    }
    EnemyServices& run = EnemyServices::Current();
    // This return sets no timer, so the chain of releases stops here.
    if (run.Mode() != GameMode::Campaign || spawnPoints.empty()) return;
    engine::Random& r = engine::Random::Gameplay();
    // The upper bound of the integer Range is exclusive, which keeps the index inside the list.
    // The level below needs the + 1 for the same reason: a stage level of 4 gives 1 to 4.
    engine::Vector2 at = spawnPoints[static_cast<size_t>(r.Range(0, static_cast<int>(spawnPoints.size())))];
    int level = r.Range(1, SpawnRules::StageEnemyLevel() + 1);
    BaseEnemy* e = SpawnRules::Activate(SpawnRules::Pick(enemyPrefabs), level, at, true);
    if (e != nullptr) {
        EnemyPlacement p = e->Placement();
        p.canMove = p.canJump = p.isRunPassArea = true;
        p.bounty = bountyPerUnit;
        e->Place(p);
        PrepareUnit(*e);
        activeUnits.emplace_back(e);
        run.AddUnit(e);
    }
    // Counted even when no enemy could be made, so a template that fails cannot keep the timer
    // running without end.
    ++unitSpawned;
    Invoke(methodNameSpawn, timeBetweenSpawn, [this] { SpawnUnit(); });
}

void AlarmSpawner::OnUnitDie(BaseUnit* unit) {
    auto it = std::find(activeUnits.begin(), activeUnits.end(), engine::Handle<BaseUnit>(unit));
    // The event also reports units from elsewhere in the level; only those released here may move
    // the timer.
    if (unit == nullptr || it == activeUnits.end()) return;
    activeUnits.erase(it);
    if (isExhausted) return;
    // The pending timer is replaced, not joined, so a single chain of releases runs. By default
    // the next unit is due 3 s after the last: a death at 0.5 s brings it forward to 1.5 s, while
    // one at 2.5 s moves it back to 3.5 s.
    CancelInvoke(methodNameSpawn);
    Invoke(methodNameSpawn, kNextAfterDeath, [this] { SpawnUnit(); });
}

// ---- military base ----

MilitaryBase::MilitaryBase() {
    // Configure falls back on the current values for absent fields, so these act as defaults that
    // a template can override.
    minLevel = 0;
    maxLevel = 5;
    doorMoveSpeed = 1;
}

void MilitaryBase::Configure(const engine::Json& f) {
    AlarmSpawner::Configure(f);
    doorName = engine::Read<std::string>(f, "door", doorName);
    halfTopDoorName = engine::Read<std::string>(f, "halfTopDoor", halfTopDoorName);
    doorDestination = engine::ReadVector2(f, "doorDestination", doorDestination);
    if (f.contains("pointHideHalfDoor")) {
        engine::Vector2 p = engine::ReadVector2(f["pointHideHalfDoor"]);
        pointHideHalfDoor = {p, 0};
    }
}

engine::GameObject* MilitaryBase::Door() { return gameObject()->FindDescendant(doorName); }

void MilitaryBase::OnDoorStep(engine::GameObject* door) {
    // The upper half is hidden as the door passes this height, in a window 0.1 high. At speed 1
    // and 60 frames a second a step is about 0.017, so several steps land in it; a much faster
    // door could step across it.
    if (std::fabs(door->transform().position().y - pointHideHalfDoor.y) <= 0.05f)
        if (engine::GameObject* half = gameObject()->FindDescendant(halfTopDoorName)) half->SetActive(false);
}

void MilitaryBase::TurnSensorOff() {
    for (auto& c : gameObject()->children())
        if (c->GetComponent<MilitaryBaseSensor>()) c->SetActive(false);
}

void MilitaryBase::PrepareUnit(BaseUnit& unit) {
    if (auto* e = dynamic_cast<BaseEnemy*>(&unit)) {
        // Runs after the common placement, so it starts from that result and changes the zone
        // alone.
        EnemyPlacement p = e->Placement();
        p.zoneId = -1;
        e->Place(p);
    }
}

void MilitaryBaseSensor::Start() {
    if (GetComponent<engine::Collider2D>() == nullptr) engine::Log::Error("Military Base Sensor NULL");
    engine::GameObject* p = gameObject()->parent();
    if (p == nullptr || p->GetComponent<MilitaryBase>() == nullptr) engine::Log::Error("Military Base NULL");
}

void MilitaryBaseSensor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!SpawnRules::IsSoldier(other)) return;
    if (engine::GameObject* p = gameObject()->parent())
        if (auto* base = p->GetComponent<MilitaryBase>()) base->Alarm();
}

// ---- laboratory door ----

void LabDoorSpawnEnemy::Awake() {
    // Taken from the closed position, so it must be read before the door has moved.
    engine::Vector2 p = transform().position();
    destination = {p.x, p.y + kRise};
}

void LabDoorSpawnEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (SpawnRules::IsSoldier(other)) Alarm();
}

void LabDoorSpawnEnemy::TurnSensorOff() {
    // The colliders are disabled rather than the object, because the object is also the door and
    // Update still has to raise it.
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
}

}  // namespace game
