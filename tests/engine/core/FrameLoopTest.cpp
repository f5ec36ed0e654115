// The windowed frame loop on a scripted clock: whole frames of the fixed frame time whatever
// the display does, a few catch-up frames after a stall, and only the last frame of a display
// frame drawn.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::ApplicationOptions;
using engine::FramePacer;
using engine::Runtime;
using engine::Time;

constexpr double kFrame = 1.0 / 60.0;

// Records each simulation frame as '#' (shown) or '.' (simulated only) and its time step.
struct FrameRecorder : engine::EngineSystem {
    std::string pending;
    std::vector<double> steps, realSteps;
    double lastReal = 0;
    void FrameStart() override {
        pending += Runtime::FrameShown() ? '#' : '.';
        steps.push_back(Time::unscaledDeltaTime());
        realSteps.push_back(Time::realtimeSinceStartup() - lastReal);
        lastReal = Time::realtimeSinceStartup();
    }
};

// A window whose clock is scripted: Present takes the next scripted gap (the wait for the
// display's refresh, or the drawing when Present does not wait); sleeping moves the clock.
struct ScriptedWindow : engine::Platform {
    bool vsync = true;
    std::vector<double> gaps;
    double gapAfter = kFrame;
    FrameRecorder* recorder = nullptr;
    std::vector<std::string> presented;
    double clock = 0;
    double oversleep = 0;  // a sleep ends this late
    double refresh = 0;
    size_t next = 0;
    // Minimised after this many presents, for `hiddenFor` seconds.
    size_t hideAfter = SIZE_MAX;
    double hiddenFor = 0, hiddenLeft = 0;
    bool visible = true;
    int waits = 0;
    int64_t framesWhileHidden = 0;

    bool PumpEvents() override { return true; }
    void Present() override {
        presented.push_back(recorder->pending);
        recorder->pending.clear();
        clock += next < gaps.size() ? gaps[next++] : gapAfter;
        if (presented.size() == hideAfter) {
            visible = false;
            hiddenLeft = hiddenFor;
        }
    }
    bool Visible() const override { return visible; }
    bool WaitEvents(double seconds) override {
        ++waits;
        if (!recorder->pending.empty()) ++framesWhileHidden;
        clock += seconds;
        hiddenLeft -= seconds;
        if (hiddenLeft <= 0) visible = true;
        return true;
    }
    double Now() const override { return clock; }
    void SleepUntil(double seconds) override { clock = std::max(clock, seconds + oversleep); }
    bool PresentWaits() const override { return vsync; }
    double RefreshInterval() const override { return refresh; }
};

class FrameLoopTest : public EngineTest {};

TEST_F(FrameLoopTest, WindowRunsWholeFixedFramesAndDrawsTheLastOfEachDisplayFrame) {
    struct Case {
        const char* name;
        bool vsync;
        std::vector<double> gaps;
        double gapAfter;
        int64_t frames;
        std::vector<std::string> presented;
    } cases[] = {
        {"a display at the frame rate, jittering",
         true,
         {kFrame + 0.0006, kFrame - 0.0006, kFrame + 0.0006, kFrame - 0.0006},
         kFrame,
         5,
         {"#", "#", "#", "#", "#"}},
        {"a display at half the frame rate", true, {}, 2 * kFrame, 5, {"#", ".#", ".#"}},
        {"a display at twice the frame rate", true, {}, kFrame / 2, 3, {"#", "#", "#"}},
        {"a stall runs four frames and drops the rest", true, {kFrame, 0.5}, kFrame, 7, {"#", "#", "...#", "#"}},
        {"the frame limit cuts a catch-up short", true, {0.5}, kFrame, 3, {"#", ".#"}},
        {"no vsync: the loop sleeps until a frame is due", false, {}, 0.004, 4, {"#", "#", "#", "#"}},
        {"no vsync, drawing slower than the frame rate", false, {}, 1.5 * kFrame, 7, {"#", "#", ".#", "#", ".#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::EngineSandbox::Open();
        FrameRecorder recorder;
        Runtime::AddSystem(&recorder);
        ScriptedWindow window;
        window.vsync = c.vsync;
        window.gaps = c.gaps;
        window.gapAfter = c.gapAfter;
        window.recorder = &recorder;
        ApplicationOptions options;
        options.headless = false;
        options.frames = c.frames;
        Application::Run(options, &window);
        EXPECT_EQ(window.presented, c.presented);
        EXPECT_EQ(Application::FramesRun(), c.frames);
        ASSERT_EQ(recorder.steps.size(), static_cast<size_t>(c.frames));
        for (size_t i = 0; i < recorder.steps.size(); ++i) {
            EXPECT_NEAR(recorder.steps[i], kFrame, 1e-6) << "frame " << i;
            EXPECT_NEAR(recorder.realSteps[i], kFrame, 1e-9) << "frame " << i;
        }
        Runtime::RemoveSystem(&recorder);
    }
}

// A loop that paces itself by sleeping holds the frame rate however late each sleep ends, and
// draws every frame; a display slower than the frame rate caps what is drawn.
TEST_F(FrameLoopTest, WithoutVsyncSleepsHoldTheFrameRateAndASlowDisplayCapsTheDrawing) {
    struct Case {
        const char* name;
        double refresh;
        double framesPerPresent;
    } cases[] = {
        {"a display at the frame rate", 1.0 / 60, 1},
        {"a display that reports no rate", 0, 1},
        {"a 50 Hz display", 1.0 / 50, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::EngineSandbox::Open();
        FrameRecorder recorder;
        Runtime::AddSystem(&recorder);
        ScriptedWindow window;
        window.vsync = false;
        window.gapAfter = 0.004;
        window.oversleep = 0.0003;
        window.refresh = c.refresh;
        window.recorder = &recorder;
        ApplicationOptions options;
        options.headless = false;
        options.frames = 600;
        Application::Run(options, &window);
        EXPECT_NEAR(600 / window.clock, 60, 0.2);
        EXPECT_NEAR(600.0 / window.presented.size(), c.framesPerPresent, 0.02);
        Runtime::RemoveSystem(&recorder);
    }
}

// Minimised for three seconds: no frame runs or is drawn meanwhile, the loop only waits for
// events, and the restore runs one frame rather than a burst of catch-up frames.
TEST_F(FrameLoopTest, HiddenWindowRunsNothingAndComesBackWithoutABurst) {
    FrameRecorder recorder;
    Runtime::AddSystem(&recorder);
    ScriptedWindow window;
    window.recorder = &recorder;
    window.hideAfter = 2;
    window.hiddenFor = 3;
    ApplicationOptions options;
    options.headless = false;
    options.frames = 4;
    Application::Run(options, &window);
    EXPECT_EQ(window.presented, (std::vector<std::string>{"#", "#", "#", "#"}));
    EXPECT_EQ(window.framesWhileHidden, 0);
    EXPECT_GE(window.waits, 3);
    EXPECT_LE(window.waits, 30);  // waits for events in long naps, not a frame at a time
    EXPECT_GE(window.clock, 3 + 4 * kFrame - 1e-9);
    Runtime::RemoveSystem(&recorder);
}

TEST(FramePacerTest, GathersRealTimeIntoWholeFramesAndDropsALongStall) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> elapsedInFrames;
        std::vector<int> due;
    } cases[] = {
        {"the first call runs one frame at once", {0, 0}, {1, 0}},
        {"half frames add up", {0, 0.5, 0.5, 0.5}, {1, 0, 1, 0}},
        {"jitter within a twentieth snaps to whole frames", {0, 0.96, 1.04, 1.96, 2.04}, {1, 1, 1, 2, 2}},
        {"more than a twentieth off does not snap", {0, 0.9, 0.2, 1.1, 0.9}, {1, 0, 1, 1, 1}},
        {"a stall gives four frames and the rest is dropped", {0, 30, 1}, {1, 4, 1}},
        {"negative or unreadable time counts as none", {0, -5, nan, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(kFrame);
        std::vector<int> due;
        for (double f : c.elapsedInFrames) due.push_back(pacer.Advance(f * kFrame));
        EXPECT_EQ(due, c.due);
    }
    // Coming back from a long absence runs one frame, not a burst.
    FramePacer pacer(kFrame);
    pacer.Advance(0);
    pacer.Advance(0.7 * kFrame);
    pacer.Restart();
    EXPECT_EQ(pacer.Advance(0), 1);
    EXPECT_NEAR(pacer.UntilNextFrame(), kFrame, 1e-12);
}

}  // namespace
