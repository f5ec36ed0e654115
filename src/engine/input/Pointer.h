#pragma once
// Mouse and touch state for on-screen widgets, in logical 1920x1080 coordinates.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Pointer {
    static constexpr int64_t kMouseId = -1;
    int64_t id = kMouseId;  // the finger id, or kMouseId
    Vector2 position;       // logical coordinates, origin top-left, y down
    bool held = false;      // touching / button held this frame
    bool down = false;      // went down this frame
    bool up = false;        // went up this frame
};

// One thing a pointer did between two frames. Recordings keep these, so a replay hands the
// widgets the very presses, moves and releases of the recorded run.
struct PointerEvent {
    enum class Kind : uint8_t { Press, Move, Release };
    Kind kind = Kind::Move;
    int64_t id = Pointer::kMouseId;
    Vector2 position;
    bool operator==(const PointerEvent& o) const {
        return kind == o.kind && id == o.id && position.x == o.position.x && position.y == o.position.y;
    }
};

// Collects pointer events between frames and turns them into per-frame edges.
class PointerTracker {
public:
    void Press(int64_t id, Vector2 position);
    void Move(int64_t id, Vector2 position);
    void Release(int64_t id, Vector2 position);
    void Clear();

    // The events since the last sample, in the order they came, taken out of the tracker; a move
    // that only follows a move of the same pointer is folded into it.
    std::vector<PointerEvent> TakePending();
    // Builds this frame's pointers from the events since the last call.
    void Sample();
    // Builds this frame's pointers from `events` alone (taken, or played back).
    void Sample(const std::vector<PointerEvent>& events);

    // The primary pointer: the most recently pressed one still held, else the mouse or the
    // last finger lifted.
    const Pointer& Primary() const { return primary_; }
    // Every pointer of the frame: the mouse (always, for hover) and each finger down or
    // lifted this frame.
    const std::vector<Pointer>& All() const { return frame_; }

private:
    struct Raw {
        int64_t id;
        Vector2 position;
        bool held = false;
        bool pressed = false;  // a press since the last sample
        bool wasHeld = false;  // held in the last sampled frame
        uint64_t pressOrder = 0;
    };
    Raw& Find(int64_t id);
    void Apply(const PointerEvent& e);
    std::vector<PointerEvent> pending_;
    std::vector<Raw> raw_;
    std::vector<Pointer> frame_;
    Pointer primary_;
    uint64_t pressCounter_ = 0;
};

}  // namespace engine
