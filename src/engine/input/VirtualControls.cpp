/*
 * Keeps on-screen axis values and button presses for Contribute to offer to a frame, and turns
 * pointer drags into a stick value. Drag and Release only update the stick, so Apply has to follow
 * for the axes to change.
 */
#include "engine/input/VirtualControls.h"

#include "engine/input/Input.h"
#include "engine/input/Stick.h"

namespace engine {

void VirtualControls::SetAxis(std::string_view axis, float value) {
    axes_[std::string(axis)] = value;
}

void VirtualControls::PressButton(std::string_view button) {
    buttons_.Press(Input::ButtonIdOrWarn(button));
}

void VirtualControls::ReleaseButton(std::string_view button) {
    buttons_.Release(Input::ButtonId(button));
}

void VirtualControls::ReleaseAll() {
    // Names stay in the map at zero, so Contribute goes on offering them.
    for (auto& [name, value] : axes_) value = 0.0f;
    buttons_.ReleaseAll();
}

void VirtualControls::Contribute(InputFrame& frame) {
    for (const auto& [name, value] : axes_) frame.OfferAxis(Input::AxisIdOrWarn(name), value);
    buttons_.Contribute(frame);
}

void VirtualStick::Drag(Vector2 position) {
    held_ = true;
    float r = radius_ > 1e-3f ? radius_ : 1e-3f;
    Vector2 offset = position - centre_;
    // Screen y is flipped here: with radius 100, a pointer 50 above the centre gives (0, 0.5), and
    // a dead zone of 0.1 makes the value about 0.44.
    raw_ = Vector2{offset.x / r, -offset.y / r};
    float m = raw_.Magnitude();
    if (m > 1.0f) raw_ = raw_ / m;
    // raw_ stays free of the dead zone so the drawn knob follows small drags.
    value_ = ApplyRadialDeadZone(raw_, deadZone_);
}

void VirtualStick::Release() {
    held_ = false;
    raw_ = {};
    value_ = {};
}

Vector2 VirtualStick::KnobPosition() const {
    return centre_ + Vector2{raw_.x * radius_, -raw_.y * radius_};
}

void VirtualStick::Apply(std::string_view horizontal, std::string_view vertical) const {
    Input::SetVirtualAxis(horizontal, value_.x);
    Input::SetVirtualAxis(vertical, value_.y);
}

}  // namespace engine
