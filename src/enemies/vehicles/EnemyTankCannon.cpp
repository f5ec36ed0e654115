/*
 * Swaps the tank's straight shell for one that is launched along fireDirection and given the
 * target's transform. EnemyTank::Attack still decides when to fire, skipping its line check
 * because the constructor clears requiresLineOfFire. The constructor's prefab is only a default
 * that Configure can replace.
 */
#include "enemies/vehicles/EnemyTankCannon.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "enemies/vehicles/BulletTankCannon.h"
#include "engine/resources/JsonUtil.h"
#include "weapons/ProjectilePools.h"

namespace game {

EnemyTankCannon::EnemyTankCannon() {
    bulletPrefab = "Enemy/Vehicles/bullet_tank_cannon";
    requiresLineOfFire = false;
}

void EnemyTankCannon::Configure(const engine::Json& f) {
    EnemyTank::Configure(f);
    fireDirection = engine::ReadVector2(f, "fireDirection", fireDirection);
}

void EnemyTankCannon::ReleaseAttack() {
    BaseUnit* t = Target();
    if (t == nullptr) return;
    auto* shell = ProjectilePools::Current().Take<BulletTankCannon>(bulletPrefab);
    if (shell == nullptr) return;
    ++shotsFired;
    engine::Vector2 dir = fireDirection;
    // fireDirection is written for a tank facing right; facing left, (1, 1) becomes (-1, 1).
    if (!IsFacingRight()) dir.x = -dir.x;
    engine::Transform& from = firePoint_ ? firePoint_->transform() : AimPoint();
    shell->Active(MakeAttack(this, baseStats ? baseStats->Damage() : 0, kShellRadius), from, t->transform(), dir,
                  EnemyServices::Current().GroupBullet());
    ActiveMuzzle();
}

}  // namespace game
