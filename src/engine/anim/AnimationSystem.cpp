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
    skeletons_ = SkeletonAnimation::Enabled();
    for (SkeletonAnimation* s : skeletons_)
        if (s->isActiveAndEnabled()) s->Advance(s->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    clips_ = ClipAnimator::Enabled();
    for (ClipAnimator* c : clips_)
        if (c->isActiveAndEnabled()) c->Advance(c->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    followers_ = BoneFollower::Enabled();
    for (BoneFollower* f : followers_)
        if (f->isActiveAndEnabled()) f->Follow();
}

}  // namespace engine
