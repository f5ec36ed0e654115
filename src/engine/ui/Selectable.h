#pragma once
// The look shared by everything the player presses: a tint and an optional sprite for each
// state (normal, highlighted under a mouse, pressed, disabled).
#include <string>

#include "engine/ui/Image.h"

namespace engine::ui {

enum class SelectState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Image {
public:
    explicit Selectable(std::string name);

    bool HandlesPress() const override { return true; }

    SelectState State() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    // Multiplied with `color` in each state.
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Sprite swap: an empty entry keeps the widget's own sprite.
    std::string highlightedSprite, pressedSprite, disabledSprite;

    // False keeps keyboard and gamepad focus off this widget (authored "navigable").
    bool navigable = true;
    bool Navigable() const override { return navigable; }
    void SetNavigationHighlight(bool on) override { navHighlight_ = on; }
    bool HasNavigationHighlight() const { return navHighlight_; }

    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }

    void Configure(FieldReader& fields) override;

protected:
    Color GraphicColor() const override;
    const std::string& GraphicSprite() const override;
    void OnDeactivated() override;
    // Held state, kept by the subclasses' pointer handling.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    // The pointer is over the widget while held (a pressed look only then).
    bool pressedOver_ = true;

private:
    bool pressed_ = false;
    bool hovered_ = false;
    bool navHighlight_ = false;
};

}  // namespace engine::ui
