/*
 * Scales an attack record's damage linearly: with radius 2.5, a victim at 1.5 gets fraction 0.5,
 * so 100 becomes 80.
 */
#include "weapons/AreaFalloff.h"

#include "engine/core/Math.h"
#include "units/AttackData.h"

namespace game {

float AreaFalloff::Fraction(float distance, float radius) {
    // The negated test also sends a NaN radius to 0.
    if (!(radius > kInnerRadius)) return 0;
    return engine::mathf::Clamp01((distance - kInnerRadius) / (radius - kInnerRadius));
}

void AreaFalloff::Apply(AttackData& attack, float distance) {
    attack.damage *= 1 - kMaxReduction * Fraction(distance, attack.radiusDealDamage);
}

}  // namespace game
