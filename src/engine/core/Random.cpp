/*
 * Produces repeatable random streams: each draw goes through NextU64, so the same seed and order
 * of calls give the same results. An extra draw shifts all later ones in that stream.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Spreads one seed over the four state words; they must not all be zero, or the generator
    // would stay at zero.
    for (auto& v : s_) v = SplitMix(x);
}

uint64_t Random::NextU64() {  // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    uint32_t bits = NextU32() >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    float v = a + (b - a) * Value();
    // Rounding can carry the sum just past `b`.
    return v > b ? b : v;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widening before subtracting keeps a range across the whole of int from overflowing.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

Vector2 Random::OnUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    return {std::cos(angle), std::sin(angle)};
}

Vector2 Random::InsideUnitCircle() {
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(Value());
    return OnUnitCircle() * r;
}

Random& Random::Gameplay() {
    static Random r(1);
    return r;
}
Random& Random::Cosmetic() {
    static Random r(2);
    return r;
}
void Random::SeedAll(uint64_t seed) {
    // Odd and even seeds keep the streams apart: 3 gives 7 and 8.
    Gameplay().Seed(seed * 2 + 1);
    Cosmetic().Seed(seed * 2 + 2);
}

}  // namespace engine
