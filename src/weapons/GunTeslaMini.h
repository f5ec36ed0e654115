#pragma once
// The small lightning gun: a shot may carry a stun.
#include "engine/core/Random.h"
#include "weapons/BaseGun.h"

namespace game {

class GunTeslaMini : public BaseGun {
public:
    void ReleaseBullet(AttackRecord attackData) override;
    // Whether a shot stuns: a draw in [0, 1] at or below chance / 100. A chance of 0 never stuns.
    static bool RollStun(float stunChancePercent, engine::Random& random);

protected:
    std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path) override;
};

}  // namespace game
