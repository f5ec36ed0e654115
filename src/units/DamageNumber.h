#pragma once
// Numbers shown for damage and healing: the internal value times 10, rounded half to even.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace game {

class DamageNumber {
public:
    static constexpr float kScale = 10;
    static constexpr float kJitterMin = 0.85f, kJitterMax = 1.15f;

    // The shown integer of an amount (optionally scaled by a jitter factor).
    static int Value(float amount, float jitter = 1);
    static std::string Text(float amount, float jitter = 1);
    // A jitter factor in [0.85, 1.15] from the cosmetic stream: it changes nothing in play.
    static float RandomJitter(engine::Random& random = engine::Random::Cosmetic());
    // Where numbers appear around a unit's damage point: x in [-halfWidth, halfWidth], y in [0, 0.5].
    static engine::Vector2 RandomOffset(float halfWidth, engine::Random& random = engine::Random::Cosmetic());
};

}  // namespace game
