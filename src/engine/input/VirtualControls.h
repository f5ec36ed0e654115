#pragma once
// The on-screen controls: a stick that drives two axes and buttons pressed and released by
// the HUD's touch and mouse widgets. Values are fed through Input::SetVirtualAxis,
// PressVirtualButton and ReleaseVirtualButton.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputNames.h"
#include "engine/input/LatchedButtons.h"

namespace engine {

class VirtualControls : public InputSource {
public:
    void SetAxis(std::string_view axis, float value);
    void PressButton(std::string_view button);
    void ReleaseButton(std::string_view button);
    // Lets go of everything (the HUD closed, the app lost focus).
    void ReleaseAll();
    void Contribute(InputFrame& frame) override;

private:
    std::map<std::string, float, std::less<>> axes_;
    LatchedButtons buttons_;
};

// An on-screen stick: a knob dragged inside a circle of `radius` logical pixels around
// `centre`. Right and up are positive (screen y grows downwards).
class VirtualStick {
public:
    VirtualStick() = default;
    VirtualStick(Vector2 centre, float radius, float deadZone = 0.1f)
        : centre_(centre), radius_(radius), deadZone_(deadZone) {}

    void SetCentre(Vector2 centre) { centre_ = centre; }
    void SetRadius(float radius) { radius_ = radius; }
    void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
    Vector2 centre() const { return centre_; }
    float radius() const { return radius_; }

    // The knob follows a pointer at `position` (logical coordinates).
    void Drag(Vector2 position);
    // The finger lifted: the stick goes back to rest.
    void Release();
    bool Held() const { return held_; }
    // The stick value, magnitude at most 1, after the dead zone.
    Vector2 Value() const { return value_; }
    // Where to draw the knob, in logical coordinates.
    Vector2 KnobPosition() const;

    // Sends the value to the named axes of the on-screen controls.
    void Apply(std::string_view horizontal = InputNames::kHorizontal,
               std::string_view vertical = InputNames::kVertical) const;

private:
    Vector2 centre_;
    float radius_ = 100.0f;
    float deadZone_ = 0.1f;
    Vector2 raw_;  // offset / radius, y up, magnitude at most 1
    Vector2 value_;
    bool held_ = false;
};

}  // namespace engine
