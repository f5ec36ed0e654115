#pragma once
// The air fights of a campaign map: an air strike (one bomber from the camera's edge) and a
// helicopter fight (the area locks until every helicopter it sent is down). Each fires once, for
// the soldier.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BaseUnit;
class Map;
struct MapData;

class TriggerPointBomber : public engine::Component {
public:
    std::string bomberPrefab = "Enemy/Vehicles/enemy_bomber";
    int levelInNormal = 1;
    bool isFromLeft = true;
    bool fired = false;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Fire();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerPointBomber"; }
};

class TriggerPointHelicopter : public engine::Component {
public:
    std::string helicopterPrefabs = "Enemy/Vehicles/enemy_helicopter";
    std::string wallStartName = "WallStart", wallEndName = "WallEnd";
    int levelInNormal = 1;
    bool isFinalBoss = false;
    bool fired = false;
    std::vector<engine::Handle<BaseUnit>> activeUnits;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Fire();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerPointHelicopter"; }

private:
    void SpawnHelicopter();
    void OnUnitDie(BaseUnit* unit);
    void ShowWalls(bool show);
};

// Builds the air-strike and helicopter triggers of a map's spawn data as children of the map:
// each a tall trigger box at its point.
void BuildAirTriggers(Map& map);

}  // namespace game
