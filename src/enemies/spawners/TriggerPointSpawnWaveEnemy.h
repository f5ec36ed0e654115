#pragma once
// An ambush: when the soldier touches it, a wave of enemies appears around a point, each already
// running at him. Fires once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TriggerPointSpawnWaveEnemy : public engine::Component {
public:
    static constexpr float kSpread = 5;
    int totalEnemies = 10;
    int minLevel = 1, maxLevel = 3;
    engine::Vector2 spawnPointCenter{};
    std::vector<std::string> enemyPrefabs;
    bool fired = false;

    void Fire();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "TriggerPointSpawnWaveEnemy"; }
};

}  // namespace game
