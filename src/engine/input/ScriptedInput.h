#pragma once
// Input driven by code: tests and the bot player set axis and button values directly, or
// lay them out on a timeline of frames. Frame 0 is the next frame this source is sampled
// after construction or Clear().
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/Pointer.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // Values that hold until changed.
    void SetAxis(std::string_view axis, float value);
    void SetButton(std::string_view button, bool held);
    void Press(std::string_view button) { SetButton(button, true); }
    void Release(std::string_view button) { SetButton(button, false); }
    // Held for the next sampled frame only.
    void Tap(std::string_view button);

    // Timeline entries, applied at the start of the given frame (before it is offered).
    void AxisAt(int64_t frame, std::string_view axis, float value);
    void ButtonAt(int64_t frame, std::string_view button, bool held);
    void TapAt(int64_t frame, std::string_view button);

    // A mouse click at `screen` (logical screen pixels), as a hand would make it: the mouse goes
    // there and is pressed in the next sampled frame, and let go in the frame after. Clicks wait
    // their turn, one after another.
    void Click(Vector2 screen);
    // Whether a click is queued or held: true until its release has been sent.
    bool ClicksPending() const { return !clicks_.empty(); }
    // Adds this frame's part of the clicks to the pointer events of the frame.
    void ContributePointers(std::vector<PointerEvent>& events);

    // Drops every value, timeline entry and click and restarts the frame count.
    void Clear();
    // The frame the next sample will be.
    int64_t Frame() const { return frame_; }
    // True when no timeline entry is waiting.
    bool TimelineDone() const { return timeline_.empty(); }

    void Contribute(InputFrame& frame) override;

private:
    enum class Kind { Axis, Button, Tap };
    struct Entry {
        Kind kind;
        std::string name;
        float value;
    };
    void Apply(const Entry& e);

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> buttons_;
    std::vector<std::string> taps_;
    std::deque<Vector2> clicks_;
    bool clickHeld_ = false;  // the first click's press was handed out
    std::multimap<int64_t, Entry> timeline_;
    int64_t frame_ = 0;
};

}  // namespace engine
