#pragma once
// The artillery piece: a tank that lobs its shell at the soldier with or without a line of fire.
#include "enemies/vehicles/EnemyTank.h"

namespace game {

class EnemyTankCannon : public EnemyTank {
public:
    static constexpr float kShellRadius = 1;
    engine::Vector2 fireDirection{1, 1};

    EnemyTankCannon();
    void ReleaseAttack() override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
