#pragma once
// Held flags for buttons fed by press/release events that arrive between frames. A press
// counts for the next sampled frame even when its release came before it, so a quick tap
// never falls between two frames.
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

class LatchedButtons {
public:
    void Press(int id) {
        if (id < 0) return;
        Grow(id);
        held_[id] = 1;
        pressed_[id] = 1;
    }
    void Release(int id) {
        if (id < 0 || id >= static_cast<int>(held_.size())) return;
        held_[id] = 0;
    }
    void ReleaseAll() { held_.assign(held_.size(), 0); }
    void Clear() {
        held_.clear();
        pressed_.clear();
    }
    bool Held(int id) const { return id >= 0 && id < static_cast<int>(held_.size()) && held_[id] != 0; }
    // Offers every held or freshly pressed button, then forgets the presses.
    void Contribute(InputFrame& frame) {
        for (size_t i = 0; i < held_.size(); ++i) {
            if (held_[i] || pressed_[i]) frame.HoldButton(static_cast<int>(i));
            pressed_[i] = 0;
        }
    }

private:
    void Grow(int id) {
        if (id >= static_cast<int>(held_.size())) {
            held_.resize(id + 1, 0);
            pressed_.resize(id + 1, 0);
        }
    }
    std::vector<unsigned char> held_;
    std::vector<unsigned char> pressed_;
};

}  // namespace engine
