#pragma once
// Seeded random numbers with the game's conventions: reals from closed ranges [a, b],
// integers from half-open ranges [a, b). Gameplay and cosmetic draws use separate streams,
// so effects never change what happens in a run.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
    // A real in [0, 1], both ends possible.
    float Value();
    // A real in [a, b], both ends possible (a > b is read as [b, a]).
    float Range(float a, float b);
    // An integer in [a, b); answers a when b <= a.
    int Range(int a, int b);
    // A random direction of length 1.
    Vector2 OnUnitCircle();
    // A point of the unit disc.
    Vector2 InsideUnitCircle();
    // True with probability p (p in [0, 1]).
    bool Chance(float p) { return p > 0 && (p >= 1 || Value() < p); }

    static Random& Gameplay();
    static Random& Cosmetic();
    // Seeds both shared streams from one run seed.
    static void SeedAll(uint64_t seed);

private:
    uint64_t s_[4];
};

}  // namespace engine
