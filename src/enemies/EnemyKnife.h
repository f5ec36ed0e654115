#pragma once
// The knife soldier: runs in and strikes whoever is inside his near circle. On the second map
// he carries a shield, which changes only his animations.
#include "enemies/EnemyStriker.h"

namespace game {

class EnemyKnife : public EnemyStriker {
public:
    std::string idleShield = "idle_shield", meleeAttackShield = "melee_shield", walkShield = "move_shield",
                runShield = "run_shield";
    std::vector<std::string> dieShieldAnimationNames{"die_shield"};
    bool isShield = false;
    void OnMapSkin(int map) override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
