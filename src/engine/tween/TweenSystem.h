#pragma once
// Advances the tweens in the systems Update phase, after the animations. Install() adds it to
// the frame loop (again after Runtime::Reset) and hooks owner deactivation once.
#include "engine/core/Runtime.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    static void Install();
    static TweenSystem& Instance();

    void Update() override;
    int Order() const override { return -50; }

    // One step by hand (tests, tools): `scaledDt` for ordinary tweens, `unscaledDt` for unscaled.
    static void Step(float scaledDt, float unscaledDt);
};

}  // namespace engine
