#pragma once
// One frame of the engine, in order:
//   systems' FrameStart (input)           -> Start pass
//   fixed steps: FixedUpdate pass, systems' FixedStep (physics and its contact reports),
//                as many 0.02 s steps as the scaled frame time has accumulated
//   Start pass -> Update pass -> sequences -> systems' Update (animation, tweens)
//   LateUpdate pass -> systems' LateUpdate (camera, followers) -> systems' Render
//   end-of-frame sequences -> deferred destruction -> pending scene swap -> FrameEnd
// Headless runs step with a fixed frame time, so a run depends only on its seed and inputs.
#include <memory>
#include <vector>

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FrameStart() {}
    virtual void FixedStep(float /*step*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void FrameEnd() {}
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

class Runtime {
public:
    // Systems live until removed or until Reset; the runtime does not own them.
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    // Runs one frame of `unscaledDt` seconds (real seconds `realDt`, default the same). A frame
    // that is not `shown` (catching up behind a window) runs everything but the drawing.
    static void Step(double unscaledDt, double realDt = -1, bool shown = true);
    // Whether the frame being stepped is to be shown (set at the start of Step).
    static bool FrameShown();
    // Convenience for tests and headless runs: n frames of the fixed frame time.
    static void StepFrames(int frames, double frameTime = 1.0 / 60.0);

    // Brings the whole engine back to its start state: scenes, objects, sequences, time.
    static void Reset();

    static int MaxFixedStepsPerFrame() { return 8; }
    static double FixedAccumulator();
};

}  // namespace engine
