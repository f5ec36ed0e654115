#pragma once
// A door that opens on an alarm and lets soldiers out one at a time (the military base and the
// laboratory door): the alarm sounds while it releases, the next soldier comes every
// `timeBetweenSpawn` seconds, or 1 s after one of its soldiers dies, until `totalUnits` have come.
// Only the campaign releases anyone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class BaseUnit;

class AlarmSpawner : public engine::Component {
public:
    static constexpr float kArrive = 0.1f;
    static constexpr float kNextAfterDeath = 1;
    static constexpr const char* kAlarmClipLengthFallback = "";
    int totalUnits = 5;
    int minLevel = 1, maxLevel = 3;
    float timeBetweenSpawn = 3;
    float doorMoveSpeed = 2;
    std::vector<engine::Vector2> spawnPoints;
    std::vector<std::string> enemyPrefabs;
    float delayAlarm = 1;
    std::string methodNameSpawn = "SpawnUnit";
    int unitSpawned = 0;
    int bountyPerUnit = 0;
    bool isAlarm = false;
    bool isOpeningDoor = false;
    bool isExhausted = false;
    std::vector<engine::Handle<BaseUnit>> activeUnits;

    // The soldier set the alarm off.
    void Alarm();
    void SpawnUnit();
    void Start() override;
    void Update() override;
    void Configure(const engine::Json& fields) override;

protected:
    virtual engine::GameObject* Door() = 0;
    virtual engine::Vector2 DoorDestination() const = 0;
    virtual void TurnSensorOff() = 0;
    virtual void OnDoorStep(engine::GameObject* /*door*/) {}
    virtual void PrepareUnit(BaseUnit& /*unit*/) {}

private:
    engine::Coroutine AlarmLoop();
    void OnUnitDie(BaseUnit* unit);
};

class MilitaryBase : public AlarmSpawner {
public:
    std::string doorName = "Door", halfTopDoorName = "HalfTopDoor";
    engine::Vector2 doorDestination{};
    engine::Vector3 pointHideHalfDoor{};

    MilitaryBase();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "MilitaryBase"; }

protected:
    engine::GameObject* Door() override;
    engine::Vector2 DoorDestination() const override { return doorDestination; }
    void TurnSensorOff() override;
    void OnDoorStep(engine::GameObject* door) override;
    void PrepareUnit(BaseUnit& unit) override;
};

class MilitaryBaseSensor : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "MilitaryBaseSensor"; }
};

// The laboratory door: the spawner is the door itself and rises 1.36 units; its own circle is
// the sensor.
class LabDoorSpawnEnemy : public AlarmSpawner {
public:
    static constexpr float kRise = 1.36f;
    engine::Vector2 destination{};

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "LabDoorSpawnEnemy"; }

protected:
    engine::GameObject* Door() override { return gameObject(); }
    engine::Vector2 DoorDestination() const override { return destination; }
    void TurnSensorOff() override;
};

}  // namespace game
