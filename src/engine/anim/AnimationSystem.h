#pragma once
// Advances every enabled skeleton, then every clip animator, then moves the bone followers, in
// the frame's systems Update phase: after all components' Update and the sequences, before
// LateUpdate. Within a kind, objects go in the order they were enabled.
#include "engine/core/Runtime.h"

namespace engine {

class AnimationSystem : public EngineSystem {
public:
    // Adds the one system to the frame loop (again after Runtime::Reset); idempotent.
    static void Install();
    static AnimationSystem& Instance();

    void Update() override;
    int Order() const override { return -100; }  // before tweens and the others of the phase
};

}  // namespace engine
