/*
 * Turns one shot into a single projectile or a fan, for one round either way. The round is spent
 * first, and a refused round ends the shot before anything is launched or shaken.
 */
#include "weapons/DiscreteGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "units/CombatServices.h"
#include "weapons/BaseBullet.h"

namespace game {

void DiscreteGun::ReleaseBullet(AttackRecord attackData) {
    if (ConsumeAmmo(1) < 1) return;
    engine::Transform& fire = FirePoint();
    if (spec.spreadAngles.empty()) {
        if (BaseBullet* b = TakeBullet()) {
            b->Active(attackData, fire, bulletSpeed, nullptr);
            if (spec.sideOffset > 0) {
                // A sideOffset of 0.15 shifts the bullet by a draw between -0.15 and 0.15.
                float o = engine::Random::Gameplay().Range(-spec.sideOffset, spec.sideOffset);
                b->transform().Translate(fire.up() * o);
            }
        }
    } else {
        for (float angle : spec.spreadAngles) {
            BaseBullet* b = TakeBullet();
            if (b == nullptr) break;
            b->Active(attackData, fire, bulletSpeed, nullptr);
            // The angle is added to the rotation the bullet has after launch, so the fan turns
            // with the aim.
            b->transform().SetRotation(b->transform().rotation() + angle);
        }
    }
    if (spec.shakeAmount > 0) CombatServices::Current().AddShake(spec.shakeAmount, spec.shakeDuration);
    ActiveMuzzle();
}

}  // namespace game
