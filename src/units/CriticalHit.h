#pragma once
// The critical roll of the player's gun and melee attacks.
#include "engine/core/Random.h"

namespace game {

struct CriticalRoll {
    bool isCritical = false;
    float damage = 0;
};

class CriticalHit {
public:
    // Critical when a draw r in [0, 1] is at most rate / 100. A rate of 0 (or less) is never
    // critical, even on a draw of exactly 0.
    static bool Roll(float criticalRatePercent, engine::Random& random);
    // `damage`, times 1 + bonus / 100 when critical. The bonus is the weapon asset's own.
    static float Damage(float damage, bool isCritical, float weaponCriticalBonusPercent);
    // Both at once, drawing from the gameplay stream by default.
    static CriticalRoll RollAttack(float damage, float criticalRatePercent, float weaponCriticalBonusPercent,
                                   engine::Random& random = engine::Random::Gameplay());
};

}  // namespace game
