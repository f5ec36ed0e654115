#pragma once
// A house that sends soldiers out: its sensor opens the door when the soldier comes near, the
// door rises, and the units walk out one by one to points in front of it. When every one of them
// has died the camera's top limit comes back; a final house then ends the stage.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class BaseUnit;

class HouseSpawnEnemy : public engine::Component {
public:
    static constexpr float kDoorRise = 1.4f, kDoorTime = 1.5f;
    bool isFinalHouse = false;
    engine::Vector2 lockPointTop{}, spawnPoint{}, mostLeftPoint{}, mostRightPoint{};
    std::string doorName = "Door";
    int totalUnits = 5;
    int levelUnit = 3;
    float timeDelaySpawn = 1.0f;
    std::vector<std::string> enemyPrefabs;
    bool isActive = false;
    bool isOpened = false;
    int remainingUnits = 0;
    int bountyPerUnit = 0;
    std::vector<engine::Handle<BaseUnit>> activeUnits;

    void Open();
    void Start() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "HouseSpawnEnemy"; }

private:
    engine::Coroutine Release();
    void OnUnitDie(BaseUnit* unit);
};

class HouseSpawnEnemySensor : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "HouseSpawnEnemySensor"; }
};

}  // namespace game
