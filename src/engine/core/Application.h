#pragma once
// The frame loop of the program. Every run steps the simulation in frames of one fixed length
// (1 / targetFrameRate): headless runs back to back for a given number of frames (or until
// Quit), windowed runs as real time passes, drawing once per display frame, and do nothing
// but wait for events while the window cannot be seen. A seed and its inputs give the same run
// either way.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct ApplicationOptions {
    bool headless = true;
    int64_t frames = -1;  // simulation frames; -1: until Quit
    uint64_t seed = 1;
    int targetFrameRate = 60;
};

// The windowed platform (window, renderer, events, clock) plugs in here; headless runs need none.
class Platform {
public:
    virtual ~Platform() = default;
    // Pumps window events; false when the window was closed.
    virtual bool PumpEvents() = 0;
    // Shows the frame drawn during the Render phase.
    virtual void Present() = 0;
    // Seconds on a steady clock; the frame loop paces itself on it.
    virtual double Now() const;
    // Returns once Now() has reached `seconds`.
    virtual void SleepUntil(double seconds);
    // True when Present waits for the display's refresh, so the loop adds no wait of its own.
    virtual bool PresentWaits() const { return false; }
    // Seconds between the display's refreshes: without a waiting Present the loop shows no more
    // frames than the display can (0: no cap beyond the simulation's frames).
    virtual double RefreshInterval() const { return 0; }
    // False while nobody can see the window (minimised or hidden): the loop then runs no
    // frames and only waits for events.
    virtual bool Visible() const { return true; }
    // Waits up to `seconds` for an event, then pumps what came; false when the window was closed.
    virtual bool WaitEvents(double seconds) {
        SleepUntil(Now() + seconds);
        return PumpEvents();
    }
};

// Turns the real time between display frames into whole simulation frames of a fixed length.
// When snapping, an elapsed time within a twentieth of a frame of a whole number of frames
// counts as exactly that many (a display's refresh jitters). Past `maxFrames` in one display frame the rest of
// the time is dropped, so a stall costs at most a few catch-up frames.
class FramePacer {
public:
    static constexpr int kMaxFramesPerDisplayFrame = 4;

    explicit FramePacer(double frameTime, int maxFrames = kMaxFramesPerDisplayFrame);
    // Adds the real seconds since the last call; returns how many frames to run now. `snap`
    // lets jitter round to whole frames (a display's refresh paces the loop); without it every
    // fraction is kept, so a loop that paces itself by sleeping holds the frame rate exactly.
    int Advance(double elapsedSeconds, bool snap = true);
    // Seconds from the last Advance until the next frame is due.
    double UntilNextFrame() const { return frameTime_ - banked_; }
    // Forgets the time gathered so far; the next Advance runs one frame.
    void Restart() { banked_ = frameTime_; }
    double frameTime() const { return frameTime_; }

private:
    double frameTime_;
    int maxFrames_;
    double banked_;
};

class Application {
public:
    static int Run(const ApplicationOptions& options, Platform* platform = nullptr);
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static bool IsHeadless();
    // Simulation frames run since Run began.
    static int64_t FramesRun();
    // Tells every component that the application is paused or resumed (and the listeners).
    static void SetPaused(bool paused);
    static void AddPauseListener(std::function<void(bool)> fn);
    static void AddQuitListener(std::function<void()> fn);
};

}  // namespace engine
