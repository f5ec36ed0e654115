#pragma once
// A button. Press and release are reported as they happen, so a button can be held (the fire
// button fires while held); a click is a press and a release on the same button.
#include <functional>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    explicit Button(std::string name = "Button");
    std::string_view Kind() const override { return "Button"; }

    std::function<void()> onPress;
    // Also called when a held button is hidden, disabled or its press is taken over by a list
    // drag, so nothing stays held by mistake.
    std::function<void()> onRelease;
    std::function<void()> onClick;

    // Keyboard and gamepad focus reach buttons that do something on a click; a button with
    // only press and release hooks is a hold control for fingers (the HUD's fire button).
    bool Navigable() const override { return Selectable::Navigable() && static_cast<bool>(onClick); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool over) override;
    void OnPressCancel() override;

    // A click without a pointer (no state checks; the canvas's Click(path) does those).
    void InvokeClick();

private:
    int holders_ = 0;  // pointers holding it (two fingers may rest on one button)
};

}  // namespace engine::ui
