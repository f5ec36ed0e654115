/*
 * Pure formulas in which v is a percentage, a bomb power or a number of seconds.
 */
#include "soldier/skills/SkillRules.h"

#include <algorithm>
#include <cmath>

namespace game {

float SkillRules::Raised(float amount, float v) {
    return amount * (1 + v / 100);
}

float SkillRules::Reduced(float damage, float v) {
    return damage - damage * std::clamp(v / 100, 0.0f, 1.0f);
}

float SkillRules::GrenadeCooldown(float cooldown, float v) {
    return std::max(0.0f, cooldown * (1 - v / 100));
}

int SkillRules::BombCount(float v) {
    int n = 0;
    // A remainder still buys a whole bomb: power 1 leaves 0.7, 0.4, 0.1, then drops below zero,
    // giving 4.
    for (float r = v; r > 0 && n < kMaxBombs; r -= kBombStep) ++n;
    return n;
}

int SkillRules::ShieldSeconds(float v) {
    // Written this way so that NaN also gives 0.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(std::trunc(v), 1e6f));
}

}  // namespace game
