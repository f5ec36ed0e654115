#include "units/DamageNumber.h"

#include "engine/core/Format.h"

namespace game {

int DamageNumber::Value(float amount, float jitter) {
    // Float arithmetic like the data: 0.35 x 10 is exactly 3.5 in floats and shows 4.
    float shown = jitter * amount * kScale;
    return engine::RoundHalfEven(shown);
}

std::string DamageNumber::Text(float amount, float jitter) {
    return std::to_string(Value(amount, jitter));
}

float DamageNumber::RandomJitter(engine::Random& random) {
    return random.Range(kJitterMin, kJitterMax);
}

engine::Vector2 DamageNumber::RandomOffset(float halfWidth, engine::Random& random) {
    float x = random.Range(-halfWidth, halfWidth);
    float y = random.Range(0.0f, 0.5f);
    return {x, y};
}

}  // namespace game
