#pragma once
// The places a survival arena releases its waves from. The survival mode queues kinds with
// AddUnit and calls Spawn when CanSpawn; each variant releases the queue its own way (walking out
// of the ground, dropping along a stretch...), then the queue is cleared.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"

namespace game {

class BaseEnemy;

class BaseSpawnLocation : public engine::Component {
public:
    static constexpr float kFarSensorRadius = 30;
    static constexpr float kDelaySpawn = 0.75f;
    int id = 0;
    int minLevelUnit = 1, maxLevelUnit = 10;
    bool isSpawning = false;
    engine::Vector2 spawnPoint{};
    std::vector<SurvivalEnemy> noSpawnTypes;
    std::vector<SurvivalEnemy> spawnUnits;

    // Queues a kind; the level range of the whole next release is the last one given.
    void AddUnit(SurvivalEnemy unit, int minLevel, int maxLevel);
    void Clear() { spawnUnits.clear(); }
    bool CanSpawn() const { return !isSpawning && !spawnUnits.empty(); }
    bool Accepts(SurvivalEnemy unit) const;
    virtual void Spawn() = 0;
    void Configure(const engine::Json& fields) override;

protected:
    // An enemy of the kind at a level of the range, from its pool, activated at `at` with its far
    // circle widened to the arena.
    BaseEnemy* Make(SurvivalEnemy kind, engine::Vector2 at, bool invisible = false);
    // Registered with the game controller and the survival mode.
    static void Register(BaseEnemy& e);
};

// Soldiers that walk out of the ground to a point near `startPosition`.
class LocationGround : public BaseSpawnLocation {
public:
    engine::Vector2 startPosition{};
    void Spawn() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "LocationGround"; }

private:
    engine::Coroutine Release();
};

// Soldiers dropped all at once along a stretch.
class LocationParachutist : public BaseSpawnLocation {
public:
    engine::Vector2 mostLeftPoint{}, mostRightPoint{};
    void Spawn() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "LocationParachutist"; }
};

// Soldiers that walk out of a house whose door lifts; the door closes again after the last.
class LocationHouse : public BaseSpawnLocation {
public:
    static constexpr float kDoorRise = 1.4f, kDoorTime = 1.5f;
    std::string doorName = "Door";
    engine::Vector2 doorClosePosition{};
    void Awake() override;
    void Spawn() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "LocationHouse"; }

private:
    engine::Coroutine Release();
};

// Soldiers carried down on a lift, all at once; the lift goes back up after.
class LocationElevator : public BaseSpawnLocation {
public:
    static constexpr float kDrop = 7.5f, kDownTime = 3, kWaitAtBottom = 2, kUpTime = 2;
    engine::Vector2 startPosition{}, endPosition{};
    std::vector<engine::Handle<BaseEnemy>> units;
    void Awake() override;
    void Spawn() override;
    std::string_view TypeName() const override { return "LocationElevator"; }

private:
    engine::Coroutine Release();
};

// Aircraft released two seconds apart: bombers (not counted by the survival mode) or helicopters.
class LocationAircraft : public BaseSpawnLocation {
public:
    static constexpr float kDelay = 2;
    bool isHelicopter = false;
    void Spawn() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return isHelicopter ? "LocationHelicopter" : "LocationBombardier"; }

private:
    engine::Coroutine Release();
};

}  // namespace game
