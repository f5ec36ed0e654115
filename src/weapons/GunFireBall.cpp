/*
 * Spends a round and launches a FireBall with the burn interval and range from the gun's stats.
 */
#include "weapons/GunFireBall.h"

#include "profile/static/StatsAssets.h"
#include "weapons/FireBall.h"

namespace game {

std::shared_ptr<const SO_GunStats> GunFireBall::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunFireBallStats>(path);
}

void GunFireBall::ReleaseBullet(AttackRecord attackData) {
    if (ConsumeAmmo(1) < 1) return;
    // Null when the stats are missing or of another type; the ball then burns every 0.2 seconds
    // over a range of 5.
    auto* s = dynamic_cast<const SO_GunFireBallStats*>(baseStats.get());
    if (auto* b = dynamic_cast<FireBall*>(TakeBullet()))
        b->Active(std::move(attackData), FirePoint(), bulletSpeed, s ? s->_timeApplyDamage : 0.2f,
                  s ? s->_distance : 5.0f, nullptr);
    ActiveMuzzle();
}

}  // namespace game
