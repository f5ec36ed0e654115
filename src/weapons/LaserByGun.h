#pragma once
// The laser gun's beam: a line to the first obstacle within range, and on each tick up to three
// victims along it take a fresh gun record of the soldier. A tick whose line test meets anything
// at all (a wall too) spends one round.
#include "engine/core/Math.h"
#include "weapons/GunEffect.h"

namespace game {

class LaserByGun : public GunEffect {
public:
    static constexpr int kMaxVictims = 3;
    float laserRange = 10;
    int noiseCount = 10;
    float noiseWidth = 0.02f;
    float noiseRandomOffset = 0.12f;
    int victimLayerMask = -1;
    int stopLayerMask = 0;
    float timerApplyDamage = 0;
    engine::Vector2 hitPoint;

    void SetEffectActive(bool active) override;
    void LateUpdate() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "LaserByGun"; }
};

}  // namespace game
