/*
 * Connects the tween list to the frame loop: each Update passes the scaled and unscaled frame
 * times on to TweenStep, and owners reported by OwnerHooks have their tweens killed.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

void TweenStep(float scaledDt, float unscaledDt);  // Tween.cpp
void TweenOwnerGone(const GameObject* owner);      // Tween.cpp

TweenSystem& TweenSystem::Instance() {
    static TweenSystem system;
    return system;
}

void TweenSystem::Install() {
    // Outlives repeated Install calls, so the hook is added once while the system is added each
    // time.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        OwnerHooks::Add([](const GameObject* g) { TweenOwnerGone(g); });
    }
    Runtime::AddSystem(&Instance());
}

void TweenSystem::Update() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Step(float scaledDt, float unscaledDt) {
    TweenStep(scaledDt, unscaledDt);
}

}  // namespace engine
