#pragma once
// The on-screen stick as a screen widget ("Joystick" in screen files): a finger or the mouse
// drags the knob and the stick feeds the Horizontal and Vertical axes of the on-screen controls.
#include "engine/input/VirtualControls.h"
#include "engine/ui/Widget.h"

namespace game {

class Joystick : public engine::ui::Widget {
public:
    explicit Joystick(std::string name = "Joystick");
    std::string_view Kind() const override { return "Joystick"; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerMove(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e, bool over) override;
    void OnPressCancel() override;

    const engine::VirtualStick& stick() const { return stick_; }
    engine::Color knobColor{1, 1, 1, 0.75f};

    // Makes the kind known to screen files (once).
    static void RegisterKind();

protected:
    void DrawSelf(engine::ui::UiPainter& painter, const engine::Rect& rect, float alpha) override;
    void OnDeactivated() override;

private:
    void Follow(engine::Vector2 p);
    void Let();
    engine::VirtualStick stick_;
};

}  // namespace game
