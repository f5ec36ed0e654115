/*
 * Expands GAME_POOL_LIST three times, to reset, count and sum the pools, so a new table line needs
 * no edit here. InitPool must run before the group handles are used, as Awake only claims the
 * singleton.
 */
#include "gameplay/PoolingController.h"

#include "engine/core/Scene.h"
#include "foundation/Singleton.h"

namespace game {

void PoolingController::Awake() {
    Singleton<PoolingController>::Claim(this);
}

// Replaces every pool with a fresh one, but keeps a group whose handle is still valid.
void PoolingController::InitPool() {
#define GAME_POOL_INIT_(field, kind) field = ObjectPooling<pooled::kind>();
    GAME_POOL_LIST(GAME_POOL_INIT_)
#undef GAME_POOL_INIT_
    auto group = [this](engine::Handle<engine::GameObject>& h, const char* name) {
        if (h.IsValid()) return;
        // An existing child of that name is reused, so no second one is created.
        engine::GameObject* g = gameObject()->FindChild(name);
        if (g == nullptr && gameObject()->scene() != nullptr)
            g = gameObject()->scene()->CreateGameObject(name, gameObject());
        h = engine::Handle<engine::GameObject>(g);
    };
    group(groupBullet, "Group Bullet");
    group(groupGrenade, "Group Grenade");
    group(groupEffect, "Group Effect");
    group(groupText, "Group Text");
}

int PoolingController::PoolCount() {
#define GAME_POOL_COUNT_(field, kind) +1
    // Becomes return 0 +1 +1 and so on, one +1 per table line.
    return 0 GAME_POOL_LIST(GAME_POOL_COUNT_);
#undef GAME_POOL_COUNT_
}

int PoolingController::StoredCount() const {
    int n = 0;
#define GAME_POOL_STORED_(field, kind) n += field.Count();
    GAME_POOL_LIST(GAME_POOL_STORED_)
#undef GAME_POOL_STORED_
    return n;
}

}  // namespace game
