#include "level/SlowMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void SlowMotion::Show(float d, std::function<void()> callback) {
    if (callback) callbacks_.push_back(std::move(callback));
    isShowing_ = true;
    duration = d;
    timer = 0;
    engine::Time::SetTimeScale(kTimeScale);
}

void SlowMotion::LateUpdate() {
    if (!isShowing_) return;
    float scale = engine::Time::timeScale();
    // Paused (scale 0): the effect waits with the game, and a step of 0 is never asked for.
    if (scale <= 0) return;
    engine::Time::SetFixedDeltaTime(scale * kPhysicsStep);
    // Real time, so a 3.5 s effect lasts 3.5 s whatever the scale does meanwhile.
    timer += engine::Time::unscaledDeltaTime();
    if (timer >= duration) Finish(true);
}

void SlowMotion::Finish(bool runCallbacks) {
    if (!isShowing_) return;
    isShowing_ = false;
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(kPhysicsStep);
    auto pending = std::move(callbacks_);
    callbacks_.clear();
    if (!runCallbacks) return;
    for (auto& fn : pending) fn();  // a callback may Show again; its callback waits for that run
}

void SlowMotion::OnDisable() {
    // Deactivated mid-effect: end it now rather than leave the game slowed; a scene that is
    // being torn down runs no game code.
    bool dying = gameObject() == nullptr || gameObject()->IsDestroying();
    Finish(!dying);
}

void SlowMotion::OnDestroy() {
    Finish(false);
}

}  // namespace game
