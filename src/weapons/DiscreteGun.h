#pragma once
// The guns that differ only in data: one projectile per shot (or a fixed fan), an optional
// sideways jitter, an optional camera shake, and whether they fire the cross burst. Each kind
// is one line of the gun table (GunCatalog.cpp).
#include <vector>

#include "weapons/BaseGun.h"

namespace game {

struct DiscreteGunSpec {
    float sideOffset = 0;  // uniform jitter along the fire point's up axis
    bool crossBurst = false;
    std::vector<float> spreadAngles;  // a fan of projectiles (degrees); empty: one straight
    float shakeAmount = 0, shakeDuration = 0;
};

class DiscreteGun : public BaseGun {
public:
    DiscreteGunSpec spec;

    void ReleaseBullet(AttackRecord attackData) override;
    bool SupportsCrossBurst() const override { return spec.crossBurst; }
};

}  // namespace game
