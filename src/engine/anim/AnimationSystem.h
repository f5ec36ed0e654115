#pragma once
// Advances every enabled skeleton, then every clip animator, then moves the bone followers, in
// the frame's systems Update phase: after all components' Update and the sequences, before
// LateUpdate. Within a kind, objects go in the order they were enabled.
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class SkeletonAnimation;
class ClipAnimator;
class BoneFollower;

class AnimationSystem : public EngineSystem {
public:
    // Adds the one system to the frame loop (again after Runtime::Reset); idempotent.
    static void Install();
    static AnimationSystem& Instance();

    void Update() override;
    int Order() const override { return -100; }  // before tweens and the others of the phase

private:
    // Copies of the enabled lists walked in a frame (callbacks may change the lists), kept so
    // their room is reused.
    std::vector<SkeletonAnimation*> skeletons_;
    std::vector<ClipAnimator*> clips_;
    std::vector<BoneFollower*> followers_;
};

}  // namespace engine
