/*
 * Stateless checks on times the caller keeps.
 */
#include "soldier/FireGate.h"

#include <cmath>

namespace game {

bool FireGate::IsReady(double now, double lastTime, float attackRate) {
    if (!std::isfinite(attackRate)) return false;
    // Strict comparison: at a rate of 0.5, exactly 0.5 seconds after the last attack is still too
    // early.
    return now - lastTime > static_cast<double>(attackRate);
}

bool FireGate::ShouldCrossBurst(bool isFiring, bool gunInHand, float attackRate) {
    return isFiring && gunInHand && attackRate <= kCrossBurstMaxAttackRate;
}

}  // namespace game
