#pragma once
// The frame loop of the program: windowed at the display's pace, or headless with a fixed
// frame time for a given number of frames (or until Quit).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct ApplicationOptions {
    bool headless = true;
    int64_t frames = -1;  // -1: until Quit
    uint64_t seed = 1;
    int targetFrameRate = 60;
};

// The windowed platform (window, renderer, events) plugs in here; headless runs need none.
class Platform {
public:
    virtual ~Platform() = default;
    // Pumps window events; false when the window was closed.
    virtual bool PumpEvents() = 0;
    // Shows the frame drawn during the Render phase.
    virtual void Present() = 0;
};

class Application {
public:
    static int Run(const ApplicationOptions& options, Platform* platform = nullptr);
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static bool IsHeadless();
    static int64_t FramesRun();
    // Tells every component that the application is paused or resumed (and the listeners).
    static void SetPaused(bool paused);
    static void AddPauseListener(std::function<void(bool)> fn);
    static void AddQuitListener(std::function<void()> fn);
};

}  // namespace engine
