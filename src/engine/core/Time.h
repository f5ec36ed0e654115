#pragma once
// Game time: the global time scale, the physics step, scaled, unscaled and real clocks.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    static float deltaTime() { return static_cast<float>(s.deltaTime); }  // scaled frame time
    static float unscaledDeltaTime() { return static_cast<float>(s.unscaledDeltaTime); }
    static float fixedDeltaTime() { return static_cast<float>(s.fixedDeltaTime); }  // scaled physics step
    static double time() { return s.time; }                                         // scaled, since start
    static double unscaledTime() { return s.unscaledTime; }
    // Seconds since start on the frame loop's clock: it advances with the fixed frame time in
    // every run (windowed too), so a run stays a pure function of its seed and inputs.
    static double realtimeSinceStartup() { return s.realtime; }
    static int64_t frameCount() { return s.frameCount; }
    static float timeScale() { return static_cast<float>(s.timeScale); }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // A negative scale is refused (logged); 0 pauses.
    static void SetTimeScale(float scale);
    // A step of 0 or less is refused (logged) and the current step is kept.
    static bool SetFixedDeltaTime(float step);

    // Frame loop.
    static void BeginFrame(double unscaledDt, double realDt);
    static void SetInFixedStep(bool v) { s.inFixedStep = v; }
    static void AdvanceFixedTime(double step) { s.fixedTime += step; }
    static double fixedTime() { return s.fixedTime; }
    static void Reset();

private:
    struct State {
        double deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = kDefaultFixedDeltaTime;
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, timeScale = 1;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State s;
};

}  // namespace engine
