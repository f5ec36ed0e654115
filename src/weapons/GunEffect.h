#pragma once
// A continuous effect switched on and off by its gun (beam, flame, lightning). It damages by
// ticks and spends one round per counted tick through its gun.
#include "engine/core/Component.h"

namespace game {

class ContinuousGun;

class GunEffect : public engine::Component {
public:
    virtual void SetEffectActive(bool active) = 0;
    bool IsEffectActive() const { return isActive_; }
    ContinuousGun* Gun() const;
    // The gun asset's seconds between ticks.
    float TimeApplyDamage() const;

protected:
    bool isActive_ = false;
};

}  // namespace game
