/*
 * Releases queued survival enemies in several ways: out of the ground, along a stretch, from a
 * house, on a lift or by air. Each variant gets its units from Make, which picks the template,
 * takes an enemy from the pool and activates it at a random level; the variant then sets its
 * placement or motion and reports it to the run. Releases that take time hold isSpawning, which
 * keeps CanSpawn false and turns a second Spawn away. The queue is emptied once it has been used.
 */
#include "enemies/spawners/BaseSpawnLocation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPools.h"
#include "enemies/EnemyRoster.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "engine/anim/SkeletonAnimation.h"
#include "enemies/EnemySensor.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "level/CameraFollow.h"

namespace game {

void BaseSpawnLocation::Configure(const engine::Json& f) {
    minLevelUnit = engine::Read<int>(f, "minLevelUnit", minLevelUnit);
    maxLevelUnit = engine::Read<int>(f, "maxLevelUnit", maxLevelUnit);
    spawnPoint = engine::ReadVector2(f, "spawnPoint", spawnPoint);
    if (auto it = f.find("noSpawnTypes"); it != f.end())
        for (const auto& v : *it) {
            int type = engine::ReadJsonNumber<int>(v);
            // An unknown number stops the loading with an error here, instead of sitting in the
            // list and excluding nothing.
            if (!IsDefined<SurvivalEnemy>(type))
                throw engine::Json::type_error::create(302, "unknown survival enemy " + v.dump(), &v);
            noSpawnTypes.push_back(static_cast<SurvivalEnemy>(type));
        }
}

void BaseSpawnLocation::AddUnit(SurvivalEnemy unit, int minLevel, int maxLevel) {
    spawnUnits.push_back(unit);
    minLevelUnit = minLevel;
    maxLevelUnit = maxLevel;
}

bool BaseSpawnLocation::Accepts(SurvivalEnemy unit) const {
    return std::find(noSpawnTypes.begin(), noSpawnTypes.end(), unit) == noSpawnTypes.end();
}

BaseEnemy* BaseSpawnLocation::Make(SurvivalEnemy kind, engine::Vector2 at, bool invisible) {
    // The number of the kind chooses the roster: 100 to 999 are looked up as vehicles, while 99 or
    // 1000 go to the ordinary enemies.
    std::string path = static_cast<int>(kind) >= 100 && static_cast<int>(kind) < 1000
                           ? VehicleRoster::TemplatePath(static_cast<int>(kind))
                           : EnemyRoster::TemplatePath(static_cast<int>(kind));
    // An empty path or an empty-handed pool ends in null, and the callers then skip that unit and
    // carry on with the queue.
    BaseEnemy* e = path.empty() ? nullptr : EnemyPools::Current().Take(path);
    if (e == nullptr) return nullptr;
    e->SetInvisibleWhenActive(invisible);
    if (FarSensor* far = e->farSensor()) far->SetRadius(kFarSensorRadius);
    // The + 1 makes the highest level reachable: the default range of 1 to 10 becomes Range(1,
    // 11).
    int level = engine::Random::Gameplay().Range(minLevelUnit, maxLevelUnit + 1);
    e->Active(e->id, level, at);
    return e;
}

void BaseSpawnLocation::Register(BaseEnemy& e) {
    EnemyServices& run = EnemyServices::Current();
    run.AddUnit(&e);
    run.AddSurvivalUnit(&e);
}

// ---- ground ----

void LocationGround::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    startPosition = engine::ReadVector2(f, "startPosition", startPosition);
}

void LocationGround::Spawn() {
    if (isSpawning) return;
    StartCoroutine(Release(), "Release");
}

engine::Coroutine LocationGround::Release() {
    isSpawning = true;
    // The loop pauses between units, and AddUnit could grow spawnUnits meanwhile and invalidate
    // its iterators, so it walks a copy. Kinds added during the release are not part of it, and
    // the Clear at the end removes them.
    std::vector<SurvivalEnemy> queue = spawnUnits;
    engine::Random& r = engine::Random::Gameplay();
    for (SurvivalEnemy kind : queue) {
        if (BaseEnemy* e = Make(kind, spawnPoint)) {
            bool walker = kind == SurvivalEnemy::Knife || kind == SurvivalEnemy::Monkey || kind == SurvivalEnemy::Fire;
            EnemyPlacement p = e->Placement();
            // Knife, Monkey and Fire move in every case; the others do when the roll is 71 to 100,
            // which is 30 in 100. The roll is not made for the first three, so the kind also
            // affects how many random numbers are drawn.
            p.canMove = walker || r.Range(1, 101) > 70;
            p.canJump = false;
            // Rolls of 1 to 5 out of 10 pass, an even chance.
            p.isRunPassArea = r.Range(1, 11) < 6;
            e->Place(p);
            engine::Vector2 to{startPosition.x + r.Range(-2.0f, 2.0f), startPosition.y};
            // The floor of 0.1 keeps the division below finite for a unit with no speed; one
            // without stats counts as speed 1.
            float speed = e->baseStats ? std::max(e->baseStats->MoveSpeed(), 0.1f) : 1.0f;
            // The walk gets a duration, not a speed: 6 units at speed 2 take 3 s. The distance is
            // measured from this object, not from spawnPoint, so moving the object changes the
            // pace.
            SpawnRules::Walk(*e, to, engine::Vector2::Distance(transform().position(), to) / speed, true);
            Register(*e);
        }
        // The pause follows every kind, made or not, the last included: four queued kinds keep the
        // location busy for 3 s.
        co_await engine::Wait(kDelaySpawn);
    }
    // There is no wait between these two steps, so no other code sees CanSpawn true with the old
    // queue.
    isSpawning = false;
    Clear();
}

// ---- parachutists ----

void LocationParachutist::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    mostLeftPoint = engine::ReadVector2(f, "mostLeftPoint", mostLeftPoint);
    mostRightPoint = engine::ReadVector2(f, "mostRightPoint", mostRightPoint);
}

void LocationParachutist::Spawn() {
    engine::Random& r = engine::Random::Gameplay();
    // Nothing pauses in this loop, so it can walk the queue itself and needs no isSpawning.
    for (SurvivalEnemy kind : spawnUnits) {
        // Only the horizontal position is random; the height comes from the left point, and that
        // of the right point is ignored.
        engine::Vector2 at{r.Range(mostLeftPoint.x, mostRightPoint.x), mostLeftPoint.y};
        if (BaseEnemy* e = Make(kind, at)) {
            EnemyPlacement p = e->Placement();
            p.canMove = r.Range(1, 101) > 70;
            p.canJump = false;
            p.isRunPassArea = true;
            e->Place(p);
            Register(*e);
        }
    }
    Clear();
}

// ---- house ----

void LocationHouse::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    doorName = engine::Read<std::string>(f, "door", doorName);
}

void LocationHouse::Awake() {
    // Remembered once, before any release. Opening and closing both aim from this position, so
    // repeated releases do not make the door drift.
    if (engine::GameObject* d = gameObject()->FindDescendant(doorName)) doorClosePosition = d->transform().position();
}

void LocationHouse::Spawn() {
    if (isSpawning) return;
    // Set before the door moves, so the 1.5 s of opening already count as part of the release and
    // a second call cannot start another tween.
    isSpawning = true;
    engine::GameObject* door = gameObject()->FindDescendant(doorName);
    if (door == nullptr) {
        StartCoroutine(Release(), "Release");
        return;
    }
    engine::Tweens::MoveY(door, doorClosePosition.y + kDoorRise, kDoorTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { StartCoroutine(Release(), "Release"); });
}

engine::Coroutine LocationHouse::Release() {
    std::vector<SurvivalEnemy> queue = spawnUnits;
    engine::Random& r = engine::Random::Gameplay();
    for (SurvivalEnemy kind : queue) {
        BaseEnemy* e = Make(kind, spawnPoint, true);
        if (e != nullptr) {
            bool walker = kind == SurvivalEnemy::Knife || kind == SurvivalEnemy::Monkey || kind == SurvivalEnemy::Fire;
            EnemyPlacement p = e->Placement();
            p.canMove = walker || r.Range(1, 101) > 70;
            p.canJump = false;
            p.isRunPassArea = r.Range(1, 11) < 6;
            e->Place(p);
            engine::Vector2 to{spawnPoint.x + r.Range(-2.0f, 2.0f), spawnPoint.y};
            float speed = e->baseStats ? std::max(e->baseStats->MoveSpeed(), 0.1f) : 1.0f;
            // Out of a house the units may be shot on the way.
            SpawnRules::Walk(*e, to, engine::Vector2::Distance(transform().position(), to) / speed, false);
            Register(*e);
        }
        co_await engine::Wait(kDelaySpawn);
    }
    Clear();
    // The queue is empty by now, but isSpawning stays true until the door is shut, so a new
    // release cannot lift a door that is still closing.
    if (engine::GameObject* door = gameObject()->FindDescendant(doorName))
        engine::Tweens::Move(door, doorClosePosition, kDoorTime).SetEase(engine::Ease::Linear).OnComplete([this] {
            isSpawning = false;
        });
    else
        isSpawning = false;
}

// ---- lift ----

void LocationElevator::Awake() {
    startPosition = transform().position();
    // The lift starts at the top, where it was placed, and its lower stop is 7.5 units below that.
    endPosition = {startPosition.x, startPosition.y - kDrop};
}

void LocationElevator::Spawn() {
    if (isSpawning) return;
    engine::Random& r = engine::Random::Gameplay();
    for (SurvivalEnemy kind : spawnUnits) {
        engine::Vector2 at{spawnPoint.x + r.Range(-1.5f, 1.5f), spawnPoint.y};
        BaseEnemy* e = Make(kind, at);
        if (e == nullptr) continue;
        EnemyPlacement p = e->Placement();
        p.canMove = p.canJump = p.isRunPassArea = true;
        e->Place(p);
        // For the ride the unit is only cargo: no sensors, no damage, no physics and no updates of
        // its own. Release undoes each of these at the bottom, so a switch added here needs its
        // counterpart there.
        e->ActiveSensor(false);
        e->isImmortal = true;
        if (engine::Rigidbody2D* rb = e->Rigid()) rb->SetSimulated(false);
        if (engine::SkeletonAnimation* sk = e->skeletonAnimation()) sk->SetFlipX(r.Range(0, 2) == 0);
        e->PlayAnimationIdle();
        e->SetEnabled(false);
        // As a child of the lift the unit is carried down by the lift's own tween.
        e->gameObject()->SetParent(gameObject(), true);
        units.emplace_back(e);
        Register(*e);
    }
    Clear();
    isSpawning = true;
    StartCoroutine(Release(), "Release");
}

engine::Coroutine LocationElevator::Release() {
    engine::Tweens::MoveY(gameObject(), endPosition.y, kDownTime).SetEase(engine::Ease::Linear);
    co_await engine::Wait(kDownTime);
    // The tween and the wait are timed separately, so the lift is put exactly at its stop before
    // anyone gets off.
    transform().SetPosition({transform().position().x, endPosition.y});
    for (const auto& h : units) {
        BaseEnemy* e = h.Get();
        // A rider that no longer exists or has died is passed over, so a dead unit is not switched
        // on again.
        if (e == nullptr || e->isDead) continue;
        // Detached before the lift leaves, or the unit would be carried back up with it.
        e->gameObject()->SetParent(nullptr, true);
        e->isImmortal = false;
        if (engine::Rigidbody2D* rb = e->Rigid()) rb->SetSimulated(true);
        e->ActiveSensor(true);
        e->SetEnabled(true);
    }
    units.clear();
    co_await engine::Wait(kWaitAtBottom);
    engine::Tweens::MoveY(gameObject(), startPosition.y, kUpTime).SetEase(engine::Ease::Linear);
    co_await engine::Wait(kUpTime);
    transform().SetPosition({transform().position().x, startPosition.y});
    // The lift is busy for the whole trip: 3 s down, 2 s at the bottom and 2 s up make 7 s.
    isSpawning = false;
}

// ---- aircraft ----

void LocationAircraft::Configure(const engine::Json& f) {
    BaseSpawnLocation::Configure(f);
    isHelicopter = engine::Read<bool>(f, "isHelicopter", isHelicopter);
}

void LocationAircraft::Spawn() {
    if (isSpawning) return;
    StartCoroutine(Release(), "Release");
}

engine::Coroutine LocationAircraft::Release() {
    isSpawning = true;
    std::vector<SurvivalEnemy> queue = spawnUnits;
    for (SurvivalEnemy kind : queue) {
        if (isHelicopter) {
            CameraFollow* cam = CameraFollow::Current();
            // Without a camera or its entry point the helicopter starts from spawnPoint instead.
            engine::GameObject* entry = cam ? cam->pointAirSpawnRight() : nullptr;
            if (BaseEnemy* e = Make(kind, entry ? entry->transform().position() : spawnPoint)) {
                if (auto* heli = dynamic_cast<EnemyHelicopter*>(e)) heli->GetNextDestination();
                e->SetTarget(EnemyServices::Current().Player());
                Register(*e);
            }
        } else if (BaseEnemy* e = Make(kind, spawnPoint)) {
            // A kinematic body is not pulled by gravity or pushed by forces, so the aircraft keeps
            // its height.
            if (engine::Rigidbody2D* rb = e->Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
            if (auto* bomber = dynamic_cast<EnemyBomber*>(e)) bomber->isFromLeft = false;
            EnemyServices::Current().AddUnit(e);  // the survival mode does not count bombers
        }
        // The pause also follows the last aircraft, so three of them hold isSpawning for about 6
        // s.
        co_await engine::Wait(kDelay);
    }
    isSpawning = false;
    Clear();
}

}  // namespace game
