/*
 * Keeps an on/off value and makes toggles of one group exclusive. A press and release over the
 * toggle lead through SetIsOn to Apply, which searches the tree from its root for the group and
 * settles the values and checkmarks before it runs a callback.
 */
#include "engine/ui/Toggle.h"

#include <vector>

#include "engine/ui/FieldReader.h"

namespace engine::ui {

namespace {
void CollectGroup(Widget* w, const std::string& group, std::vector<Toggle*>& out) {
    if (auto* t = dynamic_cast<Toggle*>(w); t != nullptr && t->group == group) out.push_back(t);
    for (const auto& c : w->children()) CollectGroup(c.get(), group, out);
}
}  // namespace

Toggle::Toggle(std::string name) : Selectable(std::move(name)) {}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    SyncCheckmark();
    // Handles, because one callback may destroy a toggle whose own callback is still to come.
    std::vector<Handle<Toggle>> switchedOff;
    if (on && !group.empty()) {
        Widget* top = this;
        while (top->parent() != nullptr) top = top->parent();
        std::vector<Toggle*> members;
        CollectGroup(top, group, members);
        for (Toggle* t : members)
            if (t != this && t->isOn_) {
                // Written directly, so no callback runs while the group is half changed.
                t->isOn_ = false;
                t->SyncCheckmark();
                switchedOff.emplace_back(t);
            }
    }
    if (!notify) return;
    // Tell the ones turned off first, then this one; any of them may change the tree.
    for (auto& h : switchedOff)
        if (Toggle* t = h.Get(); t != nullptr && t->onValueChanged) {
            auto fn = t->onValueChanged;
            fn(false);
        }
    if (onValueChanged) {
        auto fn = onValueChanged;
        fn(on);
    }
}

void Toggle::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void Toggle::OnPointerUp(const PointerEvent&, bool over) {
    // A cancelled press has already cleared the flag, so its release does nothing.
    if (!IsPressed()) return;
    SetPressed(false);
    if (!over || !IsInteractable() || !activeInHierarchy()) return;
    // Only taps are held to this; SetIsOn(false) can still leave the group with none on.
    if (isOn_ && !group.empty() && !allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::SyncCheckmark() {
    if (Widget* mark = checkmark.empty() ? nullptr : Find(checkmark)) mark->SetActive(isOn_);
}

const std::string& Toggle::GraphicSprite() const {
    // A disabled toggle uses the base class's sprite even while it is on.
    if (isOn_ && !onSprite.empty() && State() != SelectState::Disabled) return onSprite;
    return Selectable::GraphicSprite();
}

void Toggle::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    SyncCheckmark();  // a loaded screen gets its children after the value
    Selectable::DrawSelf(painter, rect, alpha);
}

void Toggle::Configure(FieldReader& f) {
    Selectable::Configure(f);
    // Bypasses Apply: loading neither notifies nor turns off others in the group.
    isOn_ = f.Bool("isOn", isOn_);
    group = f.String("group", group);
    allowSwitchOff = f.Bool("allowSwitchOff", allowSwitchOff);
    onSprite = f.String("onSprite", onSprite);
    checkmark = f.String("checkmark", checkmark);
}

}  // namespace engine::ui
