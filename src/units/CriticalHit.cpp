/*
 * Decides whether a hit is critical and scales its damage; RollAttack rolls first because the
 * damage depends on the outcome.
 */
#include "units/CriticalHit.h"

namespace game {

bool CriticalHit::Roll(float criticalRatePercent, engine::Random& random) {
    if (!(criticalRatePercent > 0)) return false;
    // A rate of 25 is critical for draws up to 0.25; 100 or more always is.
    return random.Value() <= criticalRatePercent / 100.0f;
}

float CriticalHit::Damage(float damage, bool isCritical, float weaponCriticalBonusPercent) {
    // With a bonus of 50, a critical hit of 40 deals 60.
    return isCritical ? damage * (1 + weaponCriticalBonusPercent / 100.0f) : damage;
}

CriticalRoll CriticalHit::RollAttack(float damage, float criticalRatePercent, float weaponCriticalBonusPercent,
                                     engine::Random& random) {
    CriticalRoll r;
    r.isCritical = Roll(criticalRatePercent, random);
    r.damage = Damage(damage, r.isCritical, weaponCriticalBonusPercent);
    return r;
}

}  // namespace game
