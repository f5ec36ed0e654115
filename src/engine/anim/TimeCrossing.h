#pragma once
// Which authored times a step of play time passed over. Skeleton entries and clip animators both
// use it, so events and completions follow one rule everywhere:
//   - the first step that moves time covers [0, to], every later one (from, to];
//   - a step that does not move time (time scale 0) crosses nothing;
//   - a looping animation crosses each event once per loop, and completes at each loop end,
//     after the events at that end and before the events at the start of the next loop;
//   - a play-once animation crosses its events once and completes once, at its duration.
#include <cmath>
#include <cstddef>

namespace engine {

// Loops walked in one step at most; a step beyond it (a tiny loop and a huge step) is cut short.
constexpr int kMaxLoopsPerStep = 1000;

// `eventTime(i)` for i < eventCount gives the sorted event times (0..duration). With `handOver`
// the animation stops at `to` for the one after it, so a loop that would begin there does not.
template <class TimeAt, class OnEvent, class OnComplete>
void WalkCrossings(double from, double to, bool firstStep, double duration, bool loop, size_t eventCount,
                   TimeAt eventTime, OnEvent onEvent, OnComplete onComplete, bool handOver = false) {
    if (!(to > from)) return;
    auto inRange = [&](double t) { return (t > from || (firstStep && t >= from)) && t <= to; };
    if (!loop || duration <= 0) {
        for (size_t i = 0; i < eventCount; ++i)
            if (inRange(eventTime(i))) onEvent(i);
        if (inRange(duration > 0 ? duration : 0)) onComplete();
        return;
    }
    double first = std::floor(from / duration);
    for (int n = 0; n < kMaxLoopsPerStep; ++n) {
        double start = (first + n) * duration;
        if (start > to || (handOver && n > 0 && start >= to)) break;
        for (size_t i = 0; i < eventCount; ++i)
            if (inRange(start + eventTime(i))) onEvent(i);
        if (inRange(start + duration)) onComplete();
    }
}

}  // namespace engine
