/*
 * Lays out and draws text, with optional colour tags. Tagged text is first parsed into runs of one
 * colour, then flattened into plain text with a run number for each byte, so wrapping and
 * measuring work on the text without its tags. Drawing wraps that plain text and uses the run
 * numbers to find each stretch's colour again. Lines and DrawSelf must prepare the text in the
 * same way, or the reported lines would differ from the drawn ones.
 */
#include "engine/ui/Text.h"

#include <cctype>

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Rich text taken apart: the plain text and, per byte of it, the run it came from (the run's
// colour, or the text's own when the run has none).
struct ColouredText {
    std::string text;
    std::vector<int> runOf;
    std::vector<TextRun> runs;
};

// Runs "ab" and "c" give the text "abc" and the run numbers 0, 0, 1. The runs are moved out only
// after their text has been copied.
ColouredText Colour(std::vector<TextRun> runs) {
    ColouredText out;
    for (size_t i = 0; i < runs.size(); ++i) {
        out.text += runs[i].text;
        out.runOf.insert(out.runOf.end(), runs[i].text.size(), static_cast<int>(i));
    }
    out.runs = std::move(runs);
    return out;
}

}  // namespace

// Accepts # with six or eight hex digits, or a name from the table, in either case. "#ff8000"
// gives 1, 0.502, 0, and alpha stays 1 when its two digits are absent. Other input gives nullopt,
// which makes the parser keep the tag as text.
std::optional<Color> RichTextColor(std::string_view name) {
    const std::string n = Lower(name);
    if (!n.empty() && n[0] == '#' && (n.size() == 7 || n.size() == 9)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < n.size(); i += 2) {
            const int hi = HexDigit(n[i + 1]), lo = HexDigit(n[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0.25f, 0.25f, 1}},
        {"green", {0.35f, 0.9f, 0.35f, 1}},
        {"blue", {0.3f, 0.55f, 1, 1}},
        {"yellow", {1, 0.9f, 0.15f, 1}},
        {"orange", {1, 0.6f, 0.1f, 1}},
        {"cyan", {0.2f, 0.9f, 0.95f, 1}},
        {"magenta", {0.95f, 0.3f, 0.9f, 1}},
        {"grey", {0.6f, 0.6f, 0.6f, 1}},
        {"gray", {0.6f, 0.6f, 0.6f, 1}},
    };
    for (const Named& named : kNames)
        if (n == named.name) return named.color;
    return std::nullopt;
}

// Colours nest through a stack: an opening tag pushes, a closing tag returns to the colour before
// it. "a<color=red>b</color>c" gives "a" without a colour, "b" in red and "c" without a colour. A
// closing tag with nothing open is dropped from the text, and a colour left open lasts to the end.
std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto add = [&](std::string_view piece) {
        if (piece.empty()) return;
        std::optional<Color> colour = stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
        // Neighbouring pieces of equal colour are joined, so a new run means a change of colour.
        if (!runs.empty() && runs.back().color == colour)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), colour});
    };
    size_t i = 0, plain = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        // Without a later '>' no further tag can be complete, so the rest is plain text.
        if (close == std::string_view::npos) break;
        const std::string tag = Lower(text.substr(i + 1, close - i - 1));
        std::optional<Color> opened;
        const bool closing = tag == "/color";
        if (tag.rfind("color=", 0) == 0) {
            std::string name = tag.substr(6);
            if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
                name = name.substr(1, name.size() - 2);
            opened = RichTextColor(name);
        }
        if (!opened && !closing) {
            // Steps over the '<' alone, not to the '>'. In "a < b <color=red>c" the first '<'
            // pairs with the '>' of the real tag, which would be missed by a longer jump. plain
            // stays put, so the skipped character is kept as text.
            ++i;
            continue;
        }
        add(text.substr(plain, i - plain));
        if (opened)
            stack.push_back(*opened);
        else if (!stack.empty())
            stack.pop_back();
        i = plain = close + 1;
    }
    add(text.substr(plain));
    return runs;
}

Text::Text(std::string name, std::string text) : Widget(std::move(name)), text_(std::move(text)) {}

// Fills lines greedily, paragraph by paragraph. If ten characters fit, "aaa bbb ccc ddd" becomes
// "aaa bbb" and "ccc ddd", as a third word would make eleven. Empty text gives one empty line.
std::vector<std::string> WrapText(const std::string& text, float width, bool wrap,
                                  const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Equality is allowed so that text ending in a newline still yields a last, empty line.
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
                // The check for an empty line lets a word wider than the limit stand on a line of
                // its own; words are not broken.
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
    const auto measure = [&](std::string_view s) { return painter.MeasureText(s, fontSize).x; };
    if (!richText || Shown().find('<') == std::string::npos) return WrapText(Shown(), width, wrap, measure);
    return WrapText(Colour(ParseRichText(Shown())).text, width, wrap, measure);
}

void Text::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    const std::string& shown = Shown();
    if (shown.empty()) return;
    Color c = ShownColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    // Rich text: each line is drawn in stretches of one colour, left to right from where the
    // whole line would start.
    const bool rich = richText && shown.find('<') != std::string::npos;
    const ColouredText coloured = rich ? Colour(ParseRichText(shown)) : ColouredText{};
    // Refers into coloured or shown, so both must outlive the drawing below.
    const std::string& plain = rich ? coloured.text : shown;
    std::vector<std::string> lines =
        WrapText(plain, rect.w, wrap, [&](std::string_view s) { return painter.MeasureText(s, fontSize).x; });
    // Measured on a fixed sample with a tall and a descending letter, so line spacing does not
    // vary with what a line contains.
    float lineHeight = painter.MeasureText("Ag", fontSize).y * lineSpacing;
    // Two lines of 30 in a rect 100 high total 60, so middle alignment starts 20 below the top.
    float total = lineHeight * static_cast<float>(lines.size());
    float y = verticalAlign == VerticalAlign::Top      ? rect.y
              : verticalAlign == VerticalAlign::Bottom ? rect.y + rect.h - total
                                                       : rect.y + (rect.h - total) / 2;
    float x = align == TextAlign::Left ? rect.x : align == TextAlign::Center ? rect.x + rect.w / 2 : rect.x + rect.w;
    Color oc = outlineColor;
    oc.a *= alpha;
    auto drawPiece = [&](std::string_view piece, Vector2 at, Color colour, TextAlign pieceAlign) {
        if (outlineWidth > 0 && oc.a > 0) {
            const float o = outlineWidth;
            // Eight shifted copies, to the sides and the corners, are drawn first so that the text
            // itself lands on top of them.
            const Vector2 offsets[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
            for (Vector2 d : offsets) painter.DrawText(piece, at + d, fontSize, oc, pieceAlign);
        }
        painter.DrawText(piece, at, fontSize, colour, pieceAlign);
    };
    size_t cursor = 0;  // where the line starts in `plain`
    for (const auto& line : lines) {
        if (!rich) {
            drawPiece(line, {x, y}, c, align);
            y += lineHeight;
            continue;
        }
        // Wrapping can drop leading spaces, so the line may start later than the cursor. It is
        // searched for from there to keep the run numbers matched to the right bytes.
        if (plain.compare(cursor, line.size(), line) != 0) {
            const size_t found = plain.find(line, cursor);
            cursor = found == std::string::npos ? cursor : found;
        }
        const float width = painter.MeasureText(line, fontSize).x;
        // Pieces are drawn left-aligned one after another, so the left edge comes from the width
        // of the whole line: 120 wide and centred on 200 starts at 140.
        float px = align == TextAlign::Left ? x : align == TextAlign::Center ? x - width / 2 : x - width;
        size_t start = 0;
        while (start < line.size()) {
            const auto runAt = [&](size_t i) {
                return cursor + i < coloured.runOf.size() ? coloured.runOf[cursor + i] : -1;
            };
            const int run = runAt(start);
            size_t end = start + 1;
            while (end < line.size() && runAt(end) == run) ++end;
            const std::string_view piece = std::string_view(line).substr(start, end - start);
            // A run's colour replaces the text's own colour entirely, its alpha included; the
            // inherited alpha is then applied to either.
            Color pc = ShownColor();
            if (run >= 0 && coloured.runs[static_cast<size_t>(run)].color)
                pc = *coloured.runs[static_cast<size_t>(run)].color;
            pc.a *= alpha;
            drawPiece(piece, {px, y}, pc, TextAlign::Left);
            px += painter.MeasureText(piece, fontSize).x;
            start = end;
        }
        cursor += line.size();
        // Skips the one space or newline at which the line was broken. "ab cd\nef" split into
        // three lines moves the cursor from 0 to 3 and then to 6.
        if (cursor < plain.size() && (plain[cursor] == ' ' || plain[cursor] == '\n')) ++cursor;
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
    richText = f.Bool("richText", richText);
    // An outline colour given without a width turns the outline on at width 2, replacing the width
    // held before.
    if (f.Has("outlineColor") && !f.Has("outlineWidth")) outlineWidth = 2;
}

}  // namespace engine::ui
