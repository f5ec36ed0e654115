#pragma once
// When the soldier may shoot or swing again, and when looking up adds a cross burst.
namespace game {

class FireGate {
public:
    // Guns this fast (seconds between shots) or faster fire a cross burst on looking up.
    static constexpr float kCrossBurstMaxAttackRate = 0.2f;

    // More than `attackRate` seconds since the last attack. A never-used weapon (last time
    // below 0) is always ready unless the rate is infinite (0 attacks per second).
    static bool IsReady(double now, double lastTime, float attackRate);
    // Looking up fires one cross burst when fire is held with a fast enough gun in hand.
    static bool ShouldCrossBurst(bool isFiring, bool gunInHand, float attackRate);
};

}  // namespace game
