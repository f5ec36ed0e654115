/*
 * Turns raw stick axes into decisions without keeping any state. Decide works on the reading made
 * by Read, while Facing takes the horizontal axis directly and uses the same threshold as
 * steering.
 */
#include "soldier/StickRules.h"

#include <cmath>
#include <limits>

namespace game {

StickReading StickRules::Read(float horizontal, float vertical) {
    StickReading r;
    r.horizontal = horizontal;
    r.vertical = vertical;
    r.steering = std::fabs(horizontal) > kHorizontalThreshold;
    // A purely vertical stick (h = 0) is as steep as it gets.
    float steep = horizontal == 0 ? std::numeric_limits<float>::infinity() : std::fabs(vertical / horizontal);
    // With h = 0.8 and v = 0.3 the ratio is 0.375, so the stick counts as sideways although v
    // passes its own threshold.
    bool steepEnough = steep > kSteepness;
    r.up = vertical > kVerticalThreshold && steepEnough;
    r.down = vertical < -kVerticalThreshold && steepEnough;
    return r;
}

StickDecision StickRules::Decide(const StickReading& stick, bool grounded, bool meleeInHand) {
    StickDecision d;
    // Down is tested before steering, so a grounded soldier crouches even on a diagonal.
    if (stick.down) {
        if (grounded) {
            d.state = PlayerState::Crouch;
        } else {
            d.lookDown = true;
            d.state = PlayerState::Jump;
        }
    } else {
        d.lookUp = stick.up && !meleeInHand;
        if (grounded)
            d.state = stick.steering ? PlayerState::Move : PlayerState::Idle;
        else
            d.state = PlayerState::Jump;
    }
    // Crouching on the ground also ends looking.
    d.stopLooking = !stick.up && !(stick.down && !grounded);
    return d;
}

FacingChange StickRules::Facing(float horizontal) {
    if (horizontal > kHorizontalThreshold) return FacingChange::Right;
    if (horizontal < -kHorizontalThreshold) return FacingChange::Left;
    return FacingChange::Keep;
}

}  // namespace game
