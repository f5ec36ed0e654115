#pragma once
// What a gun needs of the unit that wields it. The soldier implements it next to BaseUnit;
// the beam and lightning guns also read its aim, the continuous guns whether it is firing.
#include "units/AttackData.h"

namespace game {

class GunShooter {
public:
    virtual ~GunShooter() = default;
    // A fresh gun record with its own critical roll (BaseGun::MakeGunAttack does the roll).
    virtual AttackRecord GetGunAttackData() = 0;
    // The fire button is held.
    virtual bool IsFiring() const { return false; }
    virtual bool IsUsingVerticalUp() const { return false; }
    virtual bool IsUsingVerticalDown() const { return false; }
    virtual bool IsGrounded() const { return true; }
};

}  // namespace game
