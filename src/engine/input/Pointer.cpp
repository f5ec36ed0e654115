/*
 * Turns presses, moves and releases that arrive between frames into one state per pointer and
 * frame. The queue is filled first; Sample takes it, applies the events in order to the raw
 * states, then derives the down, held and up flags from them and from the previous frame. Sampling
 * a given list leaves the queue alone.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

namespace engine {

// The reference points into raw_, so it holds until the next insertion or erase.
PointerTracker::Raw& PointerTracker::Find(int64_t id) {
    for (Raw& r : raw_)
        if (r.id == id) return r;
    raw_.push_back(Raw{id, {}});
    return raw_.back();
}

void PointerTracker::Press(int64_t id, Vector2 position) {
    pending_.push_back({PointerEvent::Kind::Press, id, position});
}

void PointerTracker::Move(int64_t id, Vector2 position) {
    if (!pending_.empty() && pending_.back().kind == PointerEvent::Kind::Move && pending_.back().id == id) {
        pending_.back().position = position;
        return;
    }
    pending_.push_back({PointerEvent::Kind::Move, id, position});
}

void PointerTracker::Release(int64_t id, Vector2 position) {
    pending_.push_back({PointerEvent::Kind::Release, id, position});
}

void PointerTracker::Apply(const PointerEvent& e) {
    Raw& r = Find(e.id);
    r.position = e.position;
    switch (e.kind) {
        case PointerEvent::Kind::Press:
            r.held = true;
            r.pressed = true;
            // Counts up across pointers, so the highest number marks the latest press.
            r.pressOrder = ++pressCounter_;
            break;
        case PointerEvent::Kind::Release:
            r.held = false;
            break;
        case PointerEvent::Kind::Move:
            break;
    }
}

std::vector<PointerEvent> PointerTracker::TakePending() {
    std::vector<PointerEvent> out;
    out.swap(pending_);
    return out;
}

void PointerTracker::Clear() {
    pending_.clear();
    raw_.clear();
    frame_.clear();
    primary_ = Pointer{};
    pressCounter_ = 0;
}

void PointerTracker::Sample() {
    Sample(TakePending());
}

void PointerTracker::Sample(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) Apply(e);
    frame_.clear();
    const Raw* best = nullptr;
    const Raw* lastLifted = nullptr;
    const Raw* mouse = nullptr;
    for (Raw& r : raw_) {
        Pointer p;
        p.id = r.id;
        p.position = r.position;
        // A press and release in one gap still show as down and held for this frame; up follows in
        // the next, since wasHeld is set from p.held.
        p.down = r.pressed;
        p.held = r.held || r.pressed;
        p.up = r.wasHeld && !p.held;
        r.wasHeld = p.held;
        r.pressed = false;
        if (r.id == Pointer::kMouseId || p.held || p.up) frame_.push_back(p);
        if (r.id == Pointer::kMouseId) mouse = &r;
        if (p.held && (best == nullptr || r.pressOrder > best->pressOrder)) best = &r;
        if (p.up && (lastLifted == nullptr || r.pressOrder > lastLifted->pressOrder)) lastLifted = &r;
    }
    const Raw* chosen = best ? best : (lastLifted ? lastLifted : mouse);
    primary_ = Pointer{};
    if (chosen != nullptr) {
        for (const Pointer& p : frame_)
            if (p.id == chosen->id) primary_ = p;
    } else if (!raw_.empty()) {
        // Reached when no pointer is held or lifted and the mouse has not been seen, such as after
        // a finger move without a press.
        primary_.position = raw_.back().position;
    }
    // Fingers that are gone and were reported lifted can be forgotten.
    raw_.erase(std::remove_if(raw_.begin(), raw_.end(),
                              [](const Raw& r) { return r.id != Pointer::kMouseId && !r.held && !r.wasHeld; }),
               raw_.end());
}

}  // namespace engine
