#include "engine/core/Application.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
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

int Application::Run(const ApplicationOptions& options, Platform* platform) {
    auto& a = A();
    a.quitting = false;
    a.exitCode = 0;
    a.frames = 0;
    a.headless = options.headless || platform == nullptr;
    Random::SeedAll(options.seed);
    const double frameTime = 1.0 / (options.targetFrameRate > 0 ? options.targetFrameRate : 60);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!a.quitting && (options.frames < 0 || a.frames < options.frames)) {
        if (a.headless) {
            Runtime::Step(frameTime);
        } else {
            if (!platform->PumpEvents()) break;
            auto now = Clock::now();
            double real = std::chrono::duration<double>(now - last).count();
            last = now;
            // A long stall (a dragged window) must not turn into a burst of catch-up steps.
            double dt = real > 0.1 ? 0.1 : (real <= 0 ? frameTime : real);
            Runtime::Step(dt, real);
            platform->Present();
            auto spent = Clock::now() - now;
            auto budget = std::chrono::duration<double>(frameTime);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        ++a.frames;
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
