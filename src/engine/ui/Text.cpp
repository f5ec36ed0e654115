#include "engine/ui/Text.h"

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

Text::Text(std::string name, std::string text) : Widget(std::move(name)), text_(std::move(text)) {}

std::vector<std::string> WrapText(const std::string& text, float width, bool wrap,
                                  const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || measure(para) <= width) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && measure(candidate) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> Text::Lines(UiPainter& painter, float width) const {
    return WrapText(Shown(), width, wrap, [&](std::string_view s) { return painter.MeasureText(s, fontSize).x; });
}

void Text::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    const std::string& shown = Shown();
    if (shown.empty()) return;
    Color c = ShownColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    std::vector<std::string> lines = Lines(painter, rect.w);
    float lineHeight = painter.MeasureText("Ag", fontSize).y * lineSpacing;
    float total = lineHeight * static_cast<float>(lines.size());
    float y = verticalAlign == VerticalAlign::Top      ? rect.y
              : verticalAlign == VerticalAlign::Bottom ? rect.y + rect.h - total
                                                       : rect.y + (rect.h - total) / 2;
    float x = align == TextAlign::Left ? rect.x : align == TextAlign::Center ? rect.x + rect.w / 2 : rect.x + rect.w;
    Color oc = outlineColor;
    oc.a *= alpha;
    for (const auto& line : lines) {
        if (outlineWidth > 0 && oc.a > 0) {
            const float o = outlineWidth;
            const Vector2 offsets[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
            for (Vector2 d : offsets) painter.DrawText(line, Vector2{x, y} + d, fontSize, oc, align);
        }
        painter.DrawText(line, {x, y}, fontSize, c, align);
        y += lineHeight;
    }
}

void Text::Configure(FieldReader& f) {
    Widget::Configure(f);
    text_ = f.String("text", text_);
    fontSize = f.Float("fontSize", fontSize);
    align =
        static_cast<TextAlign>(f.Choice("align", static_cast<int>(align), {{"left", 0}, {"center", 1}, {"right", 2}}));
    verticalAlign = static_cast<VerticalAlign>(
        f.Choice("verticalAlign", static_cast<int>(verticalAlign), {{"top", 0}, {"middle", 1}, {"bottom", 2}}));
    wrap = f.Bool("wrap", wrap);
    lineSpacing = f.Float("lineSpacing", lineSpacing);
    outlineColor = f.Colour("outlineColor", outlineColor);
    outlineWidth = f.Float("outlineWidth", outlineWidth);
    if (f.Has("outlineColor") && !f.Has("outlineWidth")) outlineWidth = 2;
}

}  // namespace engine::ui
