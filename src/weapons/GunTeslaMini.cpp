/*
 * Fires one bullet per round and may add a stun to its attack record, which has to happen before
 * the launch moves the record away.
 */
#include "weapons/GunTeslaMini.h"

#include "engine/core/Random.h"
#include "profile/static/StatsAssets.h"
#include "weapons/BaseBullet.h"

namespace game {

std::shared_ptr<const SO_GunStats> GunTeslaMini::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunTeslaMiniStats>(path);
}

bool GunTeslaMini::RollStun(float stunChancePercent, engine::Random& random) {
    // A chance of 25 becomes 0.25, and 150 is capped at 1, which any draw meets.
    float p = engine::mathf::Clamp01(stunChancePercent / 100.0f);
    // Without this exit a draw of exactly 0 would stun at zero chance. It also leaves the random
    // stream untouched.
    if (!(p > 0)) return false;
    return random.Value() <= p;
}

void GunTeslaMini::ReleaseBullet(AttackRecord attackData) {
    if (ConsumeAmmo(1) < 1) return;
    auto* s = dynamic_cast<const SO_GunTeslaMiniStats*>(baseStats.get());
    if (s != nullptr && attackData && RollStun(s->_stunChance, engine::Random::Gameplay()))
        attackData->debuffs.emplace_back(DebuffType::Stun, s->_stunDuration, 0.0f);
    if (BaseBullet* b = TakeBullet()) b->Active(std::move(attackData), FirePoint(), bulletSpeed, nullptr);
    ActiveMuzzle();
}

}  // namespace game
