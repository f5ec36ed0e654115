/*
 * Loads a second set of animation names from JSON and, when map 2 is applied, writes them over the
 * unit's normal animation settings.
 */
#include "enemies/EnemyKnife.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void EnemyKnife::Configure(const engine::Json& f) {
    EnemyStriker::Configure(f);
    idleShield = engine::Read<std::string>(f, "idleShield", idleShield);
    meleeAttackShield = engine::Read<std::string>(f, "meleeAttackShield", meleeAttackShield);
    walkShield = engine::Read<std::string>(f, "walkShield", walkShield);
    runShield = engine::Read<std::string>(f, "runShield", runShield);
    // Without this key the default list stays; with it the whole list is replaced, not extended.
    if (auto it = f.find("dieShieldAnimationNames"); it != f.end())
        dieShieldAnimationNames = it->get<std::vector<std::string>>();
}

void EnemyKnife::OnMapSkin(int map) {
    // The names are taken over at this call, so Configure has to run first for its values to
    // count.
    if (map != 2) return;
    isShield = true;
    EditSettings().idle = idleShield;
    EditSettings().meleeAttack = meleeAttackShield;
    EditSettings().move = walkShield;
    EditSettings().moveFast = runShield;
    EditSettings().dieAnimationNames = dieShieldAnimationNames;
}

}  // namespace game
