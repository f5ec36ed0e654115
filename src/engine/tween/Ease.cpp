/*
 * Turns linear progress into eased progress. A curve is written out once, in its In form, and the
 * Out and InOut forms are mirrored from it, so a change to one In function changes all three.
 * Bounce starts from its Out form instead. EaseValue clamps the input, settles both ends, then
 * picks the curve; nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas joined end to end. Each later piece shifts t to the middle of its arc, so the
// added constant is that arc's lowest point: the second dips to 0.75 at t = 1.5 / 2.75. n is d
// squared, which makes the first piece reach 1 at t = 1 / d.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPiF / 2);
}
float InExpo(float t) {
    // At 0 the formula would give 2^-10, about 0.001, so zero is a case of its own.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPiF / 3));
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Runs the In curve backwards and upside down: OutQuad at 0.5 is 1 - 0.25 = 0.75.
    auto out = [t](float (*in)(float)) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return out(InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return out(InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return out(InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return out(InQuart);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return out(InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return out(InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return out(InElastic);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // A value that matches no case eases linearly.
    return t;
}

}  // namespace engine
