/*
 * Hands out projectiles by template path and takes them back for reuse within one scene. The path
 * is the link between the two directions: Take writes it into each new projectile as its pool key,
 * and Store reads that key to find the pool.
 */
#include "weapons/ProjectilePools.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Templates.h"
#include "weapons/BaseBullet.h"

namespace game {

ProjectilePools& ProjectilePools::Current() {
    return engine::SceneManager::ActiveScene().Service<ProjectilePools>();
}

// An absent pool and a pool that yields nothing both fall through to building from the template.
// No pool entry is made here; Store creates it on the first return.
BaseBullet* ProjectilePools::Take(std::string_view templatePath) {
    auto it = pools_.find(templatePath);
    if (it != pools_.end()) {
        if (BaseBullet* b = it->second.New()) return b;
    }
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    if (go == nullptr) return nullptr;  // the loader logged the fault
    BaseBullet* bullet = go->GetComponent<BaseBullet>();
    if (bullet == nullptr) {
        engine::Log::Error("ProjectilePools : template \"" + std::string(templatePath) + "\" has no projectile");
        engine::Destroy(go);
        return nullptr;
    }
    bullet->poolKey = std::string(templatePath);
    // Hidden so that a new projectile reaches the caller in the same state as a pooled one.
    go->SetActive(false);
    return bullet;
}

bool ProjectilePools::Store(BaseBullet* bullet) {
    if (bullet == nullptr) return false;
    if (bullet->poolKey.empty()) {
        // Not made by a pool (placed in a scene by hand): just hide it.
        bullet->gameObject()->SetActive(false);
        return false;
    }
    auto it = pools_.find(bullet->poolKey);
    if (it == pools_.end()) it = pools_.emplace(bullet->poolKey, ObjectPooling<BaseBullet>()).first;
    return it->second.Store(bullet);
}

int ProjectilePools::Count(std::string_view templatePath) const {
    auto it = pools_.find(templatePath);
    return it == pools_.end() ? 0 : it->second.Count();
}

void ProjectilePools::Clean() {
    for (auto& [key, pool] : pools_) pool.Clean();
}

engine::GameObject* ProjectilePools::GroupBullet() {
    // The handle is asked on each call, so a group that no longer resolves is replaced by a new
    // one.
    if (engine::GameObject* g = group_.Get()) return g;
    engine::GameObject* g = scene_.CreateGameObject("Group Bullet");
    group_ = engine::Handle<engine::GameObject>(g);
    return g;
}

}  // namespace game
