#pragma once
// The rifleman: the standard shooter.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyRifle : public EnemyShooter {
public:
};

}  // namespace game
