#pragma once
// The heavy kinds of this folder (tank, artillery, helicopter, bomber): their rows, and the
// registration of their components and projectiles with the template loader.
#include <string>
#include <vector>

#include "enemies/EnemyRoster.h"

namespace game {

class VehicleRoster {
public:
    static const std::vector<EnemyKind>& Kinds();
    // "Enemy/Vehicles/enemy_tank" for 102...; empty for another id.
    static std::string TemplatePath(int id);
};

void RegisterVehicleComponents();

}  // namespace game
