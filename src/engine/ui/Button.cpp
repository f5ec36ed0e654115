#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
// Callbacks may remove the button itself (a click that closes its screen), so call a copy
// and touch nothing afterwards.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}
}  // namespace

Button::Button(std::string name) : Selectable(std::move(name)) {}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable() || !activeInHierarchy()) return;
    pressedOver_ = true;
    if (holders_++ > 0) return;
    SetPressed(true);
    Call(onPress);
}

void Button::OnPointerMove(const PointerEvent& e) {
    if (IsPressed()) pressedOver_ = WorldRect().Contains(e.position);
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
    if (holders_ == 0) return;
    if (--holders_ > 0) return;
    SetPressed(false);
    bool click = over && IsInteractable() && activeInHierarchy();
    auto release = onRelease;
    auto clickFn = onClick;
    if (release) release();
    if (click && clickFn) clickFn();
}

void Button::OnPressCancel() {
    if (holders_ == 0) return;
    holders_ = 0;
    SetPressed(false);
    Call(onRelease);
}

void Button::InvokeClick() {
    Call(onClick);
}

}  // namespace engine::ui
