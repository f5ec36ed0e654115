#pragma once
// The enemy pools of a scene: one last-in-first-out pool per enemy template. An enemy taken
// when its pool is empty is made from its template; Deactive stores it back in the pool it
// came from. Lives as long as its scene.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "foundation/ObjectPooling.h"

namespace game {

class BaseEnemy;

class EnemyPools : public engine::SceneService {
public:
    explicit EnemyPools(engine::Scene& scene) : scene_(scene) {}
    static EnemyPools& Current();

    // A stored enemy of this template (its parts fetched again), or a new one made from it; null
    // (logged) when the template cannot be built or holds no enemy. It comes inactive: the caller
    // activates it.
    BaseEnemy* Take(std::string_view templatePath);
    // Back into the pool of its template (hidden). An enemy made outside the pools is only hidden.
    bool Store(BaseEnemy* enemy);
    int Count(std::string_view templatePath) const;
    void Clean();

private:
    engine::Scene& scene_;
    std::map<std::string, ObjectPooling<BaseEnemy>, std::less<>> pools_;
};

}  // namespace game
