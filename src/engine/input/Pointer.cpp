#include "engine/input/Pointer.h"

#include <algorithm>

namespace engine {

PointerTracker::Raw& PointerTracker::Find(int64_t id) {
    for (Raw& r : raw_)
        if (r.id == id) return r;
    raw_.push_back(Raw{id, {}});
    return raw_.back();
}

void PointerTracker::Press(int64_t id, Vector2 position) {
    Raw& r = Find(id);
    r.position = position;
    r.held = true;
    r.pressed = true;
    r.pressOrder = ++pressCounter_;
}

void PointerTracker::Move(int64_t id, Vector2 position) {
    Find(id).position = position;
}

void PointerTracker::Release(int64_t id, Vector2 position) {
    Raw& r = Find(id);
    r.position = position;
    r.held = false;
}

void PointerTracker::Clear() {
    raw_.clear();
    frame_.clear();
    primary_ = Pointer{};
    pressCounter_ = 0;
}

void PointerTracker::Sample() {
    frame_.clear();
    const Raw* best = nullptr;
    const Raw* lastLifted = nullptr;
    const Raw* mouse = nullptr;
    for (Raw& r : raw_) {
        Pointer p;
        p.id = r.id;
        p.position = r.position;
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
        primary_.position = raw_.back().position;
    }
    // Fingers that are gone and were reported lifted can be forgotten.
    raw_.erase(std::remove_if(raw_.begin(), raw_.end(),
                              [](const Raw& r) { return r.id != Pointer::kMouseId && !r.held && !r.wasHeld; }),
               raw_.end());
}

}  // namespace engine
