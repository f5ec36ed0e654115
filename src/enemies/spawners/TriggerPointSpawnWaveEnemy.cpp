/*
 * Springs an ambush in a single call: each unit gets its own random template, level and sideways
 * offset, is aimed at the soldier and joins the run. The object's colliders are switched off
 * afterwards.
 */
#include "enemies/spawners/TriggerPointSpawnWaveEnemy.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void TriggerPointSpawnWaveEnemy::Configure(const engine::Json& f) {
    totalEnemies = engine::Read<int>(f, "totalEnemies", totalEnemies);
    minLevel = engine::Read<int>(f, "minLevel", minLevel);
    maxLevel = engine::Read<int>(f, "maxLevel", maxLevel);
    spawnPointCenter = engine::ReadVector2(f, "spawnPointCenter", spawnPointCenter);
    if (auto it = f.find("enemyPrefabs"); it != f.end()) enemyPrefabs = it->get<std::vector<std::string>>();
}

void TriggerPointSpawnWaveEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!fired && SpawnRules::IsSoldier(other)) Fire();
}

void TriggerPointSpawnWaveEnemy::Fire() {
    if (fired) return;
    fired = true;
    EnemyServices& run = EnemyServices::Current();
    engine::Random& r = engine::Random::Gameplay();
    for (int i = 0; i < totalEnemies; ++i) {
        std::string path = SpawnRules::Pick(enemyPrefabs);
        // The upper bound is exclusive, so 1 and 3 roll 1, 2 or 3. The campaign replaces the roll
        // with the stage's level.
        int level = r.Range(minLevel, maxLevel + 1);
        if (run.Mode() == GameMode::Campaign) level = SpawnRules::StageEnemyLevel();
        // A centre at x = 20 spreads the wave over 15 to 25, all at one height.
        engine::Vector2 p{spawnPointCenter.x + r.Range(-kSpread, kSpread), spawnPointCenter.y};
        BaseEnemy* e = SpawnRules::Activate(path, level, p);
        // A template that cannot be made costs one unit, not the rest of the wave.
        if (e == nullptr) continue;
        e->SetTarget(run.Player());
        run.AddUnit(e);
    }
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
}

}  // namespace game
