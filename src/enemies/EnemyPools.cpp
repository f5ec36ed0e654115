/*
 * Hands out enemies by template path and takes them back. Take stamps each new enemy with its path
 * as pool key, and Store finds the pool by that key, so the key must not change in between.
 */
#include "enemies/EnemyPools.h"

#include "enemies/BaseEnemy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Templates.h"

namespace game {

EnemyPools& EnemyPools::Current() { return engine::SceneManager::ActiveScene().Service<EnemyPools>(); }

BaseEnemy* EnemyPools::Take(std::string_view templatePath) {
    if (auto it = pools_.find(templatePath); it != pools_.end())
        if (BaseEnemy* e = it->second.New()) {
            e->RefreshParts();
            return e;
        }
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    if (go == nullptr) return nullptr;
    BaseEnemy* enemy = go->GetComponent<BaseEnemy>();
    if (enemy == nullptr) {
        engine::Log::Error("EnemyPools : template \"" + std::string(templatePath) + "\" has no enemy");
        // The object was already built, so it is destroyed rather than left behind in the scene.
        engine::Destroy(go);
        return nullptr;
    }
    enemy->SetPoolKey(std::string(templatePath));
    go->SetActive(false);
    return enemy;
}

bool EnemyPools::Store(BaseEnemy* enemy) {
    if (enemy == nullptr) return false;
    if (enemy->PoolKey().empty()) {
        enemy->gameObject()->SetActive(false);
        return false;
    }
    auto it = pools_.find(enemy->PoolKey());
    // A pool comes into being with the first enemy stored, not the first taken; until then Take
    // finds no entry and builds from the template.
    if (it == pools_.end()) it = pools_.emplace(enemy->PoolKey(), ObjectPooling<BaseEnemy>()).first;
    if (it->second.Contains(enemy)) return false;  // already back (deactivated twice)
    return it->second.Store(enemy);
}

int EnemyPools::Count(std::string_view templatePath) const {
    auto it = pools_.find(templatePath);
    return it == pools_.end() ? 0 : it->second.Count();
}

void EnemyPools::Clean() {
    for (auto& [k, p] : pools_) p.Clean();
}

}  // namespace game
