#pragma once
// The rifleman: the standard shooter.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyRifle : public EnemyShooter {
public:
    EnemyRifle();
    void Die() override;
    std::string_view TypeName() const override { return "EnemyRifle"; }
};

}  // namespace game
