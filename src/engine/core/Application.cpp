#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// How long a window nobody sees waits for events between looks at its state.
constexpr double kHiddenWait = 0.25;

struct AppState {
    bool quitting = false;
    int exitCode = 0;
    bool headless = true;
    int64_t frames = 0;
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void()>> quitListeners;
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

double Platform::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Platform::SleepUntil(double seconds) {
    const double wait = seconds - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

FramePacer::FramePacer(double frameTime, int maxFrames)
    : frameTime_(frameTime > 0 ? frameTime : Time::kDefaultFrameTime),
      maxFrames_(maxFrames > 0 ? maxFrames : 1),
      banked_(frameTime_) {}

int FramePacer::Advance(double elapsedSeconds, bool snap) {
    constexpr double kSnap = 0.05;  // of a frame
    double elapsed = elapsedSeconds > 0 ? elapsedSeconds : 0;
    const double inFrames = elapsed / frameTime_;
    const double whole = std::round(inFrames);
    if (snap && whole >= 1 && std::fabs(inFrames - whole) < kSnap) elapsed = whole * frameTime_;
    banked_ += elapsed;
    const double due = std::floor(banked_ / frameTime_ + 1e-9);
    if (due > maxFrames_) {
        banked_ = 0;
        return maxFrames_;
    }
    const int frames = static_cast<int>(due);
    banked_ = std::max(0.0, banked_ - frames * frameTime_);
    return frames;
}

int Application::Run(const ApplicationOptions& options, Platform* platform) {
    auto& a = A();
    a.quitting = false;
    a.exitCode = 0;
    a.frames = 0;
    a.headless = options.headless || platform == nullptr;
    Random::SeedAll(options.seed);
    const double frameTime = 1.0 / (options.targetFrameRate > 0 ? options.targetFrameRate : 60);
    auto wantMore = [&] { return !a.quitting && (options.frames < 0 || a.frames < options.frames); };

    if (a.headless) {
        while (wantMore()) {
            Runtime::Step(frameTime);
            ++a.frames;
        }
    } else {
        // Events are pumped once per display frame: what arrived goes to its first simulation
        // frame (presses are latched, so a tap inside one display frame is still seen). Only
        // the last simulation frame of a display frame is drawn.
        FramePacer pacer(frameTime);
        double last = platform->Now();
        while (wantMore()) {
            if (!platform->PumpEvents()) break;
            if (!platform->Visible()) {
                bool open = true;
                while (open && !platform->Visible() && !a.quitting) open = platform->WaitEvents(kHiddenWait);
                if (!open) break;
                // Back in sight: one frame now, not a burst for the time spent away.
                pacer.Restart();
                last = platform->Now();
                continue;
            }
            const double now = platform->Now();
            const bool vsync = platform->PresentWaits();
            int due = pacer.Advance(now - last, vsync);
            last = now;
            if (options.frames >= 0) due = static_cast<int>(std::min<int64_t>(due, options.frames - a.frames));
            for (int i = 0; i < due && !a.quitting; ++i) {
                Runtime::Step(frameTime, frameTime, i == due - 1);
                ++a.frames;
            }
            // Without vertical sync the loop sleeps until the next frame is due; a display
            // slower than the frame rate also sets a floor, so no frame is drawn that it cannot show.
            double wait = pacer.UntilNextFrame();
            if (due > 0) {
                platform->Present();
                const double refresh = platform->RefreshInterval();
                if (vsync) wait = 0;
                else if (refresh > frameTime * 1.05) wait = std::max(wait, refresh);
            }
            if (wait > 0) platform->SleepUntil(now + wait);
        }
    }
    auto listeners = a.quitListeners;
    for (auto& fn : listeners) fn();
    return a.exitCode;
}

void Application::Quit(int exitCode) {
    A().quitting = true;
    A().exitCode = exitCode;
}
bool Application::IsQuitting() {
    return A().quitting;
}
bool Application::IsHeadless() {
    return A().headless;
}
int64_t Application::FramesRun() {
    return A().frames;
}

void Application::SetPaused(bool paused) {
    Behaviours::SendApplicationPause(paused);
    auto listeners = A().pauseListeners;
    for (auto& fn : listeners) fn(paused);
}
void Application::AddPauseListener(std::function<void(bool)> fn) {
    A().pauseListeners.push_back(std::move(fn));
}
void Application::AddQuitListener(std::function<void()> fn) {
    A().quitListeners.push_back(std::move(fn));
}

}  // namespace engine
