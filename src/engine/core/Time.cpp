/*
 * Keeps the game clocks in one static state that BeginFrame moves on: with a scale of 0.5, a 0.02
 * s frame adds 0.01 to time and 0.02 to unscaledTime.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

Time::State Time::s;

void Time::SetTimeScale(float scale) {
    // The negated test also catches NaN, for which every ordering comparison is false.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning(Format("Time scale {0} refused", {scale}));
        return;
    }
    s.timeScale = scale;
}

bool Time::SetFixedDeltaTime(float step) {
    if (!(step > 0) || !std::isfinite(step)) {
        Log::Warning(Format("Physics step {0} refused, keeping {1}", {step, s.fixedDeltaTime}));
        return false;
    }
    s.fixedDeltaTime = step;
    return true;
}

void Time::BeginFrame(double unscaledDt, double realDt) {
    // A negative or NaN frame time counts as 0.
    if (!(unscaledDt >= 0)) unscaledDt = 0;
    s.unscaledDeltaTime = unscaledDt;
    s.deltaTime = unscaledDt * s.timeScale;
    s.unscaledTime += unscaledDt;
    s.time += s.deltaTime;
    s.realtime += realDt > 0 ? realDt : 0;
    ++s.frameCount;
}

void Time::Reset() {
    s = State{};
}

}  // namespace engine
