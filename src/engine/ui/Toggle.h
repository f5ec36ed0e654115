#pragma once
// An on/off switch. Toggles sharing a group name on one canvas are exclusive: turning one
// on turns the others off, and (unless allowSwitchOff) the one that is on stays on when tapped.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    explicit Toggle(std::string name = "Toggle");
    std::string_view Kind() const override { return "Toggle"; }

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes; the group follows.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    std::function<void(bool)> onValueChanged;
    std::string group;
    bool allowSwitchOff = false;  // only matters inside a group
    // Shown while on: a sprite swap and/or a child by path (default "Checkmark").
    std::string onSprite;
    std::string checkmark = "Checkmark";

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool over) override;
    void OnPressCancel() override { SetPressed(false); }

    void Configure(FieldReader& fields) override;

protected:
    const std::string& GraphicSprite() const override;
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;

private:
    void Apply(bool on, bool notify);
    void SyncCheckmark();
    bool isOn_ = false;
};

}  // namespace engine::ui
