#pragma once
// A text label: wraps inside its rect, aligned horizontally and vertically, with an optional
// outline drawn underneath. Rich text (on by default): "<color=NAME>" or "<color=#rrggbb(aa)>"
// ... "</color>" colours the characters between (tags nest; names and tags in any case);
// anything else that looks like a tag is drawn as it is.
#include <optional>
#include <string>
#include <string_view>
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
    bool richText = true;    // false: colour tags are drawn as plain text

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

// One stretch of rich text and its colour (none: the text's own colour).
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};
// The runs of `text`, tags taken out; neighbours of one colour are joined. An unclosed tag
// colours the rest; a stray "</color>" is dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The colour a tag names: white, black, red, green, blue, yellow, orange, cyan, magenta,
// grey / gray, or "#rrggbb" / "#rrggbbaa".
std::optional<Color> RichTextColor(std::string_view name);

// Splits `text` into lines no wider than `width` at spaces; a word longer than the width
// gets a line of its own. Explicit "\n" breaks are kept.
std::vector<std::string> WrapText(const std::string& text, float width, bool wrap,
                                  const std::function<float(std::string_view)>& measure);

}  // namespace engine::ui
