/*
 * Feeds scripted values into a frame in place of a device. Values and taps are set at once or
 * queued by frame number; Contribute first applies the entries that are due, then offers axes,
 * held buttons and taps, and moves the frame count on. Clicks take a separate path through
 * ContributePointers, which works from its own queue and does not touch the count.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

namespace engine {

void ScriptedInput::SetAxis(std::string_view axis, float value) {
    axes_[std::string(axis)] = value;
}

void ScriptedInput::SetButton(std::string_view button, bool held) {
    buttons_[std::string(button)] = held;
}

void ScriptedInput::Tap(std::string_view button) {
    taps_.emplace_back(button);
}

void ScriptedInput::AxisAt(int64_t frame, std::string_view axis, float value) {
    timeline_.emplace(frame, Entry{Kind::Axis, std::string(axis), value});
}

void ScriptedInput::ButtonAt(int64_t frame, std::string_view button, bool held) {
    // Entry carries a float for each kind, so held travels as 1 or 0 and Apply turns it back.
    timeline_.emplace(frame, Entry{Kind::Button, std::string(button), held ? 1.0f : 0.0f});
}

void ScriptedInput::TapAt(int64_t frame, std::string_view button) {
    timeline_.emplace(frame, Entry{Kind::Tap, std::string(button), 1.0f});
}

void ScriptedInput::Click(Vector2 screen) {
    clicks_.push_back(screen);
}

void ScriptedInput::ContributePointers(std::vector<PointerEvent>& events) {
    if (clicks_.empty()) return;
    const Vector2 at = clicks_.front();
    // The click stays queued until its release goes out, so press and release share one position;
    // two queued clicks take four calls.
    if (clickHeld_) {
        events.push_back({PointerEvent::Kind::Release, Pointer::kMouseId, at});
        clicks_.pop_front();
        clickHeld_ = false;
        return;
    }
    events.push_back({PointerEvent::Kind::Move, Pointer::kMouseId, at});
    events.push_back({PointerEvent::Kind::Press, Pointer::kMouseId, at});
    clickHeld_ = true;
}

void ScriptedInput::Clear() {
    clicks_.clear();
    clickHeld_ = false;
    axes_.clear();
    buttons_.clear();
    taps_.clear();
    timeline_.clear();
    frame_ = 0;
}

void ScriptedInput::Apply(const Entry& e) {
    switch (e.kind) {
        case Kind::Axis:
            SetAxis(e.name, e.value);
            break;
        case Kind::Button:
            SetButton(e.name, e.value != 0.0f);
            break;
        case Kind::Tap:
            Tap(e.name);
            break;
    }
}

void ScriptedInput::Contribute(InputFrame& frame) {
    // Entries for frames already gone (added late) apply now rather than never.
    while (!timeline_.empty() && timeline_.begin()->first <= frame_) {
        // Entries for the same frame run in the order they were added, which a multimap keeps.
        Apply(timeline_.begin()->second);
        timeline_.erase(timeline_.begin());
    }
    for (const auto& [name, value] : axes_) frame.OfferAxis(Input::AxisIdOrWarn(name), value);
    for (const auto& [name, held] : buttons_)
        if (held) frame.HoldButton(Input::ButtonIdOrWarn(name));
    for (const std::string& name : taps_) frame.HoldButton(Input::ButtonIdOrWarn(name));
    // Cleared after one offer, so a tap lasts a single frame, while axes_ and buttons_ persist.
    taps_.clear();
    ++frame_;
}

}  // namespace engine
