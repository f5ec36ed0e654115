#pragma once
// How the soldier reads the stick: which way it steers, whether it points up or down, and the
// state the soldier takes from it.
#include "foundation/GameEnums.h"

namespace game {

struct StickReading {
    float horizontal = 0;
    float vertical = 0;
    bool steering = false;  // |h| above the threshold
    bool up = false;        // v above the threshold, and steep enough
    bool down = false;      // v below minus the threshold, and steep enough
};

// What one input step decides.
struct StickDecision {
    PlayerState state = PlayerState::Idle;
    bool lookUp = false;       // start (or keep) looking up
    bool lookDown = false;     // start (or keep) looking down
    bool stopLooking = false;  // stop looking down, clear look-up and the cross-burst flag
};

// Which way the soldier faces after a stick value.
enum class FacingChange { Keep, Right, Left };

class StickRules {
public:
    static constexpr float kHorizontalThreshold = 0.25f;
    static constexpr float kVerticalThreshold = 0.25f;
    // Up and down count only when |v / h| is above this: a stick pushed mostly sideways runs.
    static constexpr float kSteepness = 0.5f;

    static StickReading Read(float horizontal, float vertical);
    // The input step's state rules. With the melee weapon in hand, up does not look up.
    static StickDecision Decide(const StickReading& stick, bool grounded, bool meleeInHand);
    static FacingChange Facing(float horizontal);
};

}  // namespace game
