/*
 * Runs callbacks later through coroutines started on an owner component, and eases a transform's
 * rotation towards a point.
 */
#include "frontend/flow/Extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// The callback is taken by value so the coroutine keeps its own copy across the wait; a reference
// could dangle by then.
engine::Coroutine DelayThenCall(std::function<void()> callback, float seconds) {
    co_await engine::Wait(seconds);
    if (callback) callback();
}
engine::Coroutine EndOfFrameThenCall(std::function<void()> callback) {
    co_await engine::EndOfFrame();
    if (callback) callback();
}
}  // namespace

void Extensions::StartDelayAction(engine::Component& owner, std::function<void()> callback, float seconds) {
    owner.StartCoroutine(DelayThenCall(std::move(callback), seconds), "DelayAction");
}

void Extensions::StartActionEndOfFrame(engine::Component& owner, std::function<void()> callback) {
    owner.StartCoroutine(EndOfFrameThenCall(std::move(callback)), "ActionEndOfFrame");
}

float Extensions::TurnTowards(float currentDegrees, float targetDegrees, float t) {
    // remainder gives a difference within -180 to 180. From 350 to 10, -340 becomes 20, so t = 0.5
    // yields 360; the result isn't wrapped back below 360.
    float delta = std::remainder(targetDegrees - currentDegrees, 360.0f);
    return currentDegrees + delta * std::clamp(t, 0.0f, 1.0f);
}

void Extensions::FaceTo(engine::Transform& transform, engine::Vector2 target, float speed) {
    engine::Vector2 from = transform.position();
    // atan2 returns radians, and the factor converts them to degrees.
    float angle = std::atan2(target.y - from.y, target.x - from.x) * 57.29578f;
    // A long frame or high speed can push the step above 1; the clamp in TurnTowards then lands on
    // the angle without overshooting.
    transform.SetRotation(TurnTowards(transform.rotation(), angle, engine::Time::deltaTime() * speed));
}

}  // namespace game
