#pragma once
// The projectile pools of a scene: one last-in-first-out pool per projectile template (so one
// per kind, the split bullet's fragments included), and the projectile group under which the
// split gun's shots live. A projectile taken when its pool is empty is made from its template;
// `Deactive` stores it back in the pool it came from. Lives as long as its scene.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "foundation/ObjectPooling.h"

namespace game {

class BaseBullet;

class ProjectilePools : public engine::SceneService {
public:
    explicit ProjectilePools(engine::Scene& scene) : scene_(scene) {}

    // The pools of the active scene.
    static ProjectilePools& Current();

    // A stored projectile of this template, or a new one made from it; null (logged) when the
    // template cannot be built or carries no projectile component. It comes inactive from the
    // pool: the caller activates it.
    BaseBullet* Take(std::string_view templatePath);
    template <class T>
    T* Take(std::string_view templatePath) {
        return dynamic_cast<T*>(Take(templatePath));
    }
    // Puts a projectile back in the pool of its template (hidden). False when refused.
    bool Store(BaseBullet* bullet);
    int Count(std::string_view templatePath) const;
    // Destroys extra stored projectiles (keeps 8 per pool).
    void Clean();

    // The parent of the split gun's projectiles.
    engine::GameObject* GroupBullet();

private:
    engine::Scene& scene_;
    std::map<std::string, ObjectPooling<BaseBullet>, std::less<>> pools_;
    engine::Handle<engine::GameObject> group_;
};

}  // namespace game
