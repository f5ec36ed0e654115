#pragma once
// Steps the active scene's physics world, its sub-scenes' worlds and the persistent scene's
// (each when it has one) in every fixed step of the frame loop.
#include "engine/core/Runtime.h"

namespace engine {

class PhysicsSystem : public EngineSystem {
public:
    // Registers the physics component types and adds the one system to the runtime. Call at
    // start-up and again after Runtime::Reset (which forgets systems); repeats are harmless.
    static void Install();
    static void RegisterComponents();

    void FixedStep(float step) override;
    int Order() const override { return 0; }
};

}  // namespace engine
