#pragma once
// The rocket man: stands and fires rockets that steer at the soldier; he never walks toward him
// and needs no clear line of fire.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyBazooka : public EnemyShooter {
public:
    void Attack() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void InitSortingOrder() override;
};

}  // namespace game
