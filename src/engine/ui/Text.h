#pragma once
// A text label: wraps inside its rect, aligned horizontally and vertically, with an optional
// outline drawn underneath.
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Widget {
public:
    explicit Text(std::string name = "Text", std::string text = {});
    std::string_view Kind() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 36;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the measured line height
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // 0: no outline

    // The lines as drawn in a rect `width` wide (explicit line breaks always apply).
    std::vector<std::string> Lines(UiPainter& painter, float width) const;

    void Configure(FieldReader& fields) override;

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;
    // What is drawn (a masked field shows something else than its text).
    virtual const std::string& Shown() const { return text_; }
    virtual Color ShownColor() const { return color; }

private:
    std::string text_;
};

// Splits `text` into lines no wider than `width` at spaces; a word longer than the width
// gets a line of its own. Explicit "\n" breaks are kept.
std::vector<std::string> WrapText(const std::string& text, float width, bool wrap,
                                  const std::function<float(std::string_view)>& measure);

}  // namespace engine::ui
