/*
 * Runs a shooter without a gun object: approach, line of fire and cooldown lead to the animation,
 * and ReleaseAttack sends a pooled bullet itself. The empty InitWeapon leaves `gun` null.
 */
#include "enemies/EnemySpider.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemySensor.h"
#include "enemies/EnemyServices.h"
#include "engine/resources/JsonUtil.h"
#include "weapons/BaseBullet.h"
#include "weapons/ProjectilePools.h"

namespace game {

void EnemySpider::Configure(const engine::Json& f) {
    EnemyShooter::Configure(f);
    bulletPrefab = engine::Read<std::string>(f, "bulletPrefab", bulletPrefab);
}

// He closes in until the soldier is about at the edge of the near circle; without that sensor the
// range stays unchanged.
void EnemySpider::SetCloseRange() {
    if (NearSensor* n = nearSensor()) UseCloseRange(n->Radius());
}

void EnemySpider::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

void EnemySpider::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    GetCloseToTarget();
    CheckAllowAttackTarget();
    if (HasLineOfFire() && CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(kTrackAction);
    }
}

// Replaces the shooter's version without calling it. Missing stats give a bullet speed of 0.
void EnemySpider::ReleaseAttack() {
    BaseBullet* b = ProjectilePools::Current().Take(bulletPrefab);
    if (b == nullptr) return;
    float speed = baseStats ? baseStats->BulletSpeed() : 0;
    b->Active(GetCurentAttackData(), AimPoint(), speed, EnemyServices::Current().GroupBullet());
}

}  // namespace game
