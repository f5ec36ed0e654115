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
    if (auto it = f.find("dieShieldAnimationNames"); it != f.end())
        dieShieldAnimationNames = it->get<std::vector<std::string>>();
}

void EnemyKnife::InitSkin() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    EnemyServices& run = EnemyServices::Current();
    int n = 0;
    if (run.Mode() == GameMode::Campaign)
        n = run.MapNumber();
    else if (run.Mode() == GameMode::Survival)
        n = engine::Random::Gameplay().Range(1, 4);
    const std::string* maps[] = {&skinMap1, &skinMap2, &skinMap3};
    std::string skin = defaultSkin;
    if (n >= 1 && n <= 3 && !maps[n - 1]->empty()) {
        skin = *maps[n - 1];
        if (n == 2) {
            isShield = true;
            idle = idleShield;
            meleeAttack = meleeAttackShield;
            move = walkShield;
            moveFast = runShield;
            dieAnimationNames = dieShieldAnimationNames;
        }
    }
    sk->SetSkin(skin);
}

}  // namespace game
