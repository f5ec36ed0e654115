#include "engine/anim/AnimationSystem.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Install() {
    Runtime::AddSystem(&Instance());
}

void AnimationSystem::Update() {
    // Callbacks may enable or disable others: walk copies and skip what went inactive. Nothing is
    // freed during a frame (destruction waits for its end), so the pointers stay good.
    auto skeletons = SkeletonAnimation::Enabled();
    for (SkeletonAnimation* s : skeletons)
        if (s->isActiveAndEnabled()) s->Advance(s->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    auto clips = ClipAnimator::Enabled();
    for (ClipAnimator* c : clips)
        if (c->isActiveAndEnabled()) c->Advance(c->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    auto followers = BoneFollower::Enabled();
    for (BoneFollower* f : followers)
        if (f->isActiveAndEnabled()) f->Follow();
}

}  // namespace engine
