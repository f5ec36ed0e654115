/*
 * Turns the interaction flags of a widget into one state and picks the tint and sprite for that
 * state. The flags come from pointer events, navigation focus and the subclass's press handling;
 * State is worked out afresh on each call, so there is no stored look to keep in step with them.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/FieldReader.h"

namespace engine::ui {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

Selectable::Selectable(std::string name) : Image(std::move(name)) {}

// The order sets the priority: disabled beats pressed, and pressed beats highlighted. A press held
// with pressedOver_ false falls through to the highlighted or normal look.
SelectState Selectable::State() const {
    if (!IsInteractable()) return SelectState::Disabled;
    if (pressed_ && pressedOver_) return SelectState::Pressed;
    if (hovered_ || navHighlight_) return SelectState::Highlighted;
    return SelectState::Normal;
}

// The tint scales the widget's own colour per channel, alpha included: an own alpha of 0.8 with a
// disabled alpha of 0.5 gives 0.4.
Color Selectable::GraphicColor() const {
    switch (State()) {
        case SelectState::Highlighted:
            return Multiply(color, highlightedColor);
        case SelectState::Pressed:
            return Multiply(color, pressedColor);
        case SelectState::Disabled:
            return Multiply(color, disabledColor);
        case SelectState::Normal:
            break;
    }
    return Multiply(color, normalColor);
}

const std::string& Selectable::GraphicSprite() const {
    const std::string* swap = nullptr;
    switch (State()) {
        case SelectState::Highlighted:
            swap = &highlightedSprite;
            break;
        case SelectState::Pressed:
            swap = &pressedSprite;
            break;
        case SelectState::Disabled:
            swap = &disabledSprite;
            break;
        case SelectState::Normal:
            break;
    }
    return swap != nullptr && !swap->empty() ? *swap : sprite();
}

void Selectable::OnDeactivated() {
    hovered_ = false;
    // Goes through the virtual OnPressCancel instead of clearing the flag, so the subclass ends
    // its own press handling.
    if (pressed_) OnPressCancel();
}

void Selectable::Configure(FieldReader& f) {
    Image::Configure(f);
    normalColor = f.Colour("normalColor", normalColor);
    highlightedColor = f.Colour("highlightedColor", highlightedColor);
    pressedColor = f.Colour("pressedColor", pressedColor);
    disabledColor = f.Colour("disabledColor", disabledColor);
    highlightedSprite = f.String("highlightedSprite", highlightedSprite);
    pressedSprite = f.String("pressedSprite", pressedSprite);
    disabledSprite = f.String("disabledSprite", disabledSprite);
    navigable = f.Bool("navigable", navigable);
}

}  // namespace engine::ui
