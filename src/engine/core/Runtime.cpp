/*
 * Advances the engine one frame at a time: Step sets the clock, then interleaves the component
 * passes of Behaviours with the phases of the registered systems. The accumulator carries scaled
 * time not yet spent on fixed steps into the next frame. Systems are plain pointers in one
 * process-wide state, so an owner must remove its system before freeing it.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct RuntimeState {
    std::vector<EngineSystem*> systems;
    double accumulator = 0;
    bool shown = true;
};
RuntimeState& R() {
    static RuntimeState r;
    return r;
}
template <class Fn>
void EachSystem(Fn&& fn) {
    auto list = R().systems;  // a system may add or remove others while it runs
    for (EngineSystem* s : list) fn(*s);
}
}  // namespace

void Runtime::AddSystem(EngineSystem* system) {
    auto& v = R().systems;
    if (std::find(v.begin(), v.end(), system) != v.end()) return;
    v.push_back(system);
    // Systems of equal order keep the sequence they were added in. A changed Order() takes effect
    // only when another system is added.
    std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
}

void Runtime::RemoveSystem(EngineSystem* system) {
    auto& v = R().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

double Runtime::FixedAccumulator() {
    return R().accumulator;
}

bool Runtime::FrameShown() {
    return R().shown;
}

void Runtime::Step(double unscaledDt, double realDt, bool shown) {
    R().shown = shown;
    Time::BeginFrame(unscaledDt, realDt < 0 ? unscaledDt : realDt);
    EachSystem([](EngineSystem& s) { s.FrameStart(); });
    Behaviours::RunStart();

    auto& r = R();
    r.accumulator += Time::deltaTime();
    int steps = 0;
    // The 1e-9 keeps rounding from delaying a due step: at 1/60 s frames and 0.02 s steps, the
    // sixth frame reaches 0.02 only approximately.
    while (r.accumulator + 1e-9 >= Time::fixedDeltaTime() && steps < MaxFixedStepsPerFrame()) {
        float step = Time::fixedDeltaTime();
        Time::SetInFixedStep(true);
        Behaviours::RunFixedUpdate();
        EachSystem([step](EngineSystem& s) { s.FixedStep(step); });
        Time::SetInFixedStep(false);
        Time::AdvanceFixedTime(step);
        r.accumulator -= step;
        ++steps;
    }
    // With 0.5 s accumulated, 8 steps of 0.02 s leave 0.34 s, which is dropped so the backlog
    // can't burden later frames.
    if (steps == MaxFixedStepsPerFrame() && r.accumulator > Time::fixedDeltaTime()) r.accumulator = 0;

    // Gives components added during the fixed steps their Start, since the Update pass skips
    // unstarted ones.
    Behaviours::RunStart();
    Behaviours::RunUpdate();
    Coroutines::TickFrame();
    EachSystem([](EngineSystem& s) { s.Update(); });
    Behaviours::RunLateUpdate();
    EachSystem([](EngineSystem& s) { s.LateUpdate(); });
    EachSystem([](EngineSystem& s) { s.Render(); });
    Coroutines::TickEndOfFrame();
    Behaviours::FlushDestroyed();
    SceneManager::EndOfFrame();
    EachSystem([](EngineSystem& s) { s.FrameEnd(); });
}

void Runtime::StepFrames(int frames, double frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

void Runtime::Reset() {
    SceneManager::Shutdown();
    Behaviours::FlushDestroyed();
    Coroutines::Clear();
    R().accumulator = 0;
    R().shown = true;
    R().systems.clear();
    Time::Reset();
}

}  // namespace engine
