#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the track.
// Drawn as the track (this widget's own image), a fill up to the value and a handle.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    explicit Slider(std::string name = "Slider");
    std::string_view Kind() const override { return "Slider"; }
    bool HandlesDrag() const override { return true; }

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Clamped to the range (and rounded half to even with whole numbers); notifies
    // onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Changes the range and clamps the value into it (notifying when it moves).
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    // The value as a fraction 0..1 of the range.
    float NormalizedValue() const;

    SliderDirection direction = SliderDirection::LeftToRight;
    std::function<void(float)> onValueChanged;

    Color fillColor{0.3f, 0.7f, 1, 1};
    std::string fillSprite;
    Color handleColor = Color::White();
    std::string handleSprite;
    float handleSize = 0;  // 0: the track's thickness

    // The change of one arrow press while focused; 0: a tenth of the range (1 with whole numbers).
    float step = 0;
    // Arrows along the slider's direction change the value; the others move the focus.
    bool OnNavigate(FocusDirection direction) override;
    // Enter does nothing on a slider.
    void OnNavigateSubmit() override {}

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool over) override;
    void OnPressCancel() override { SetPressed(false); }

    void Configure(FieldReader& fields) override;

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;

private:
    float Sanitise(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 p);
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace engine::ui
