/*
 * Keeps a number inside a range and lets pointer and arrow input move it. Pointer positions and
 * arrow presses both become a value passed to SetValue, and changes made through Set are first
 * clamped and rounded by Sanitise, then stored, then announced. The range may run downwards, with
 * the minimum above the maximum, and the conversions between value and position allow for that.
 * Drawing goes the other way, from the value to a fraction of the track.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

Slider::Slider(std::string name) : Selectable(std::move(name)) {
    sizeDelta = {400, 40};
    color = {0.2f, 0.2f, 0.2f, 1};
}

// NaN becomes the lower end. With whole numbers a range of 0.2 to 2.7 turns 2.7 into 3, which is
// outside, so it steps back to 2. A range without a whole number, such as 0.2 to 0.8, ends at the
// final clamp: staying in range wins over being whole.
float Slider::Sanitise(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = mathf::Clamp(v, lo, hi);
    if (whole_) {
        v = static_cast<float>(RoundHalfEven64(v));
        // Rounding may step out of a range with fractional ends.
        if (v > hi) v -= 1;
        if (v < lo) v += 1;
        v = mathf::Clamp(v, lo, hi);
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Sanitise(v);
    // Compared after clamping and rounding, so dragging beyond an end or within one whole step
    // does not notify again.
    if (v == value_) return;
    value_ = v;
    if (notify && onValueChanged) {
        // The value is stored first, so the handler reads the new one, and a copy is called so
        // that the handler may replace onValueChanged while it runs.
        auto fn = onValueChanged;
        fn(v);
    }
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = min;
    max_ = max;
    // Setting the current value again pulls it into the new range and notifies if it had to move.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

bool Slider::OnNavigate(FocusDirection d) {
    float sign = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            sign = d == FocusDirection::Right ? 1.0f : (d == FocusDirection::Left ? -1.0f : 0.0f);
            break;
        case SliderDirection::RightToLeft:
            sign = d == FocusDirection::Left ? 1.0f : (d == FocusDirection::Right ? -1.0f : 0.0f);
            break;
        case SliderDirection::BottomToTop:
            sign = d == FocusDirection::Up ? 1.0f : (d == FocusDirection::Down ? -1.0f : 0.0f);
            break;
        case SliderDirection::TopToBottom:
            sign = d == FocusDirection::Down ? 1.0f : (d == FocusDirection::Up ? -1.0f : 0.0f);
            break;
    }
    // False leaves arrows across the track to move the focus. An arrow along the track returns
    // true even at an end, where the value cannot change.
    if (sign == 0) return false;
    float by = step > 0 ? step : (whole_ ? 1.0f : std::fabs(max_ - min_) / 10);
    // The range may run from a high minimum to a low maximum.
    if (max_ < min_) sign = -sign;
    SetValue(value_ + sign * by);
    return true;
}

// Also holds for a downward range: with 10 to 0, a value of 4 gives (4 - 10) / (0 - 10) = 0.6.
// Equal ends would divide by zero, so they give 0.
float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    return mathf::Clamp01((value_ - min_) / (max_ - min_));
}

// Measures from the end where the minimum lies. On a track from x 100 with width 400, a pointer at
// 300 gives 0.5, or 5 in a range of 0 to 10. Positions past an end hold that end, and a track
// without length gives the minimum.
void Slider::SetFromPointer(Vector2 p) {
    Rect r = WorldRect();
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.w > 0 ? (p.x - r.x) / r.w : 0;
            break;
        case SliderDirection::RightToLeft:
            t = r.w > 0 ? (r.x + r.w - p.x) / r.w : 0;
            break;
        case SliderDirection::TopToBottom:
            t = r.h > 0 ? (p.y - r.y) / r.h : 0;
            break;
        case SliderDirection::BottomToTop:
            t = r.h > 0 ? (r.y + r.h - p.y) / r.h : 0;
            break;
    }
    SetValue(min_ + (max_ - min_) * mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    SetPressed(true);
    SetFromPointer(e.position);
}

void Slider::OnPointerMove(const PointerEvent& e) {
    // Interactability is checked again because the slider may be disabled while it is held.
    if (IsPressed() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEvent&, bool) {
    SetPressed(false);
}

// The fill grows from the minimum's end, and the handle is centred on its moving edge. Bottom to
// top at 0.25 on a height of 200, the fill starts 150 down and is 50 high.
void Slider::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    Selectable::DrawSelf(painter, rect, alpha);
    float t = NormalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    Rect fill = rect;
    Vector2 at;
    switch (direction) {
        case SliderDirection::LeftToRight:
            fill.w = rect.w * t;
            at = {rect.x + fill.w, rect.y + rect.h / 2};
            break;
        case SliderDirection::RightToLeft:
            fill = {rect.x + rect.w * (1 - t), rect.y, rect.w * t, rect.h};
            at = {fill.x, rect.y + rect.h / 2};
            break;
        case SliderDirection::TopToBottom:
            fill.h = rect.h * t;
            at = {rect.x + rect.w / 2, rect.y + fill.h};
            break;
        case SliderDirection::BottomToTop:
            fill = {rect.x, rect.y + rect.h * (1 - t), rect.w, rect.h * t};
            at = {rect.x + rect.w / 2, fill.y};
            break;
    }
    bool disabled = State() == SelectState::Disabled;
    auto draw = [&](const Rect& r, Color c, const std::string& sprite) {
        // Fill and handle are drawn apart from the track's tint, so the disabled fade is applied
        // to them here.
        c.a *= alpha * (disabled ? disabledColor.a : 1);
        if (TextureId tex = painter.Texture(sprite))
            painter.DrawTexture(tex, {}, r, c);
        else
            painter.FillRect(r, c);
    };
    draw(fill, fillColor, fillSprite);
    float side = handleSize > 0 ? handleSize : (horizontal ? rect.h : rect.w);
    draw({at.x - side / 2, at.y - side / 2, side, side}, handleColor, handleSprite);
}

void Slider::Configure(FieldReader& f) {
    Selectable::Configure(f);
    step = f.Float("step", step);
    direction = static_cast<SliderDirection>(
        f.Choice("direction", static_cast<int>(direction),
                 {{"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3}}));
    min_ = f.Float("minValue", min_);
    max_ = f.Float("maxValue", max_);
    whole_ = f.Bool("wholeNumbers", whole_);
    // Read after the range and the whole-number flag, which Sanitise depends on. Assigned
    // directly, so loading does not call onValueChanged.
    value_ = Sanitise(f.Float("value", value_));
    fillColor = f.Colour("fillColor", fillColor);
    fillSprite = f.String("fillSprite", fillSprite);
    handleColor = f.Colour("handleColor", handleColor);
    handleSprite = f.String("handleSprite", handleSprite);
    handleSize = f.Float("handleSize", handleSize);
}

}  // namespace engine::ui
