#pragma once
// Small timed helpers the screens share: a call after a delay or at the end of the frame (both
// sequences of the owner, so they stop with it), and turning a transform towards a point.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class Extensions {
public:
    // Waits `seconds` of game time on `owner`, then calls `callback`.
    static void StartDelayAction(engine::Component& owner, std::function<void()> callback, float seconds);
    // Calls `callback` at the end of the current frame.
    static void StartActionEndOfFrame(engine::Component& owner, std::function<void()> callback);
    // Turns `transform` about the view axis towards `target`, by frame time x `speed` of the way.
    static void FaceTo(engine::Transform& transform, engine::Vector2 target, float speed);
    // The rotation (degrees) `t` (0..1) of the way from `current` to `target` along the shorter
    // arc.
    static float TurnTowards(float currentDegrees, float targetDegrees, float t);
};

}  // namespace game
