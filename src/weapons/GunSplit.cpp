/*
 * Spends a round and launches a BulletSplitGun, giving it the split damage from the gun's stats
 * and the bullet group of the scene's pools.
 */
#include "weapons/GunSplit.h"

#include "engine/core/GameObject.h"
#include "profile/static/StatsAssets.h"
#include "weapons/BulletSplitGun.h"
#include "weapons/ProjectilePools.h"

namespace game {

std::shared_ptr<const SO_GunStats> GunSplit::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunSplitStats>(path);
}

void GunSplit::ReleaseBullet(AttackRecord attackData) {
    if (ConsumeAmmo(1) < 1) return;
    auto* s = dynamic_cast<const SO_GunSplitStats*>(baseStats.get());
    if (auto* b = dynamic_cast<BulletSplitGun*>(TakeBullet())) {
        ProjectilePools& pools = gameObject()->scene()->Service<ProjectilePools>();
        // Speed is read from the stats, and bulletSpeed serves only when none are loaded. Split
        // damage is 0 unless the stats are of the split type.
        b->Active(std::move(attackData), FirePoint(), baseStats ? baseStats->BulletSpeed() : bulletSpeed, true,
                  s ? s->_damageSplit : 0, nullptr, pools.GroupBullet());
    }
    ActiveMuzzle();
}

}  // namespace game
