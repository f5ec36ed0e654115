/*
 * Holds the string of a one-line field and sends edits through two steps: Accept filters new
 * characters onto a base string, and Change stores the result and notifies if it differs. Typing,
 * setting and switching the content type use both steps, while Backspace only shortens the text
 * and goes straight to Change. OnFocus turns the caret on or off and reports the end of editing,
 * as Submit does.
 */
#include "engine/ui/TextInput.h"

#include <string_view>

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
// sofar is the text accepted before c, so a minus sign passes only in first place: "-5-2" in an
// integer field becomes "-52".
bool Allowed(ContentType type, char32_t c, const std::string& sofar) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;  // control characters
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Email: {
            if (c >= 0x80) return false;
            static constexpr std::string_view kExtra = "!#$%&'*+-/=?^_`{|}~.@";
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   kExtra.find(static_cast<char>(c)) != std::string_view::npos;
        }
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
    }
    return false;
}
}  // namespace

TextInput::TextInput(std::string name) : Selectable(std::move(name)) {
    sizeDelta = {600, 80};
}

// base is kept as it is and only counted. A refused character is skipped without using up the
// limit: with maxLength 3, an integer field turns "1a234" into "123".
std::string TextInput::Accept(std::string base, std::string_view text) const {
    size_t count = CountUtf8(base);
    for (char32_t c : DecodeUtf8(text)) {
        if (maxLength > 0 && count >= static_cast<size_t>(maxLength)) break;
        if (!Allowed(contentType_, c, base)) continue;
        AppendUtf8(base, c);
        ++count;
    }
    return base;
}

void TextInput::Change(std::string next, bool notify) {
    if (next == text_) return;
    text_ = std::move(next);
    if (notify && onValueChanged) {
        // Called through a copy, so the callback may replace onValueChanged while it runs.
        auto fn = onValueChanged;
        fn(text_);
    }
}

void TextInput::SetText(std::string_view text) {
    Change(Accept({}, text), true);
}
void TextInput::SetTextWithoutNotify(std::string_view text) {
    Change(Accept({}, text), false);
}

void TextInput::SetContentType(ContentType type) {
    contentType_ = type;
    // Masking changes nothing; a stricter type drops what it does not accept.
    Change(Accept({}, text_), true);
}

std::string TextInput::DisplayText() const {
    if (contentType_ != ContentType::Password) return text_;
    std::string out;
    // One mask for each character, not each byte, so a two-byte letter shows a single mask.
    for (size_t i = 0, n = CountUtf8(text_); i < n; ++i) AppendUtf8(out, maskChar);
    return out;
}

void TextInput::InsertText(std::string_view utf8) {
    if (!IsInteractable()) return;
    Change(Accept(text_, utf8), true);
}

void TextInput::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    std::string next = text_;
    PopUtf8(next);
    Change(std::move(next), true);
}

void TextInput::Submit() {
    // Both callbacks get the value as it was on entry, even if onSubmit clears the field.
    std::string value = text_;
    if (onSubmit) {
        auto fn = onSubmit;
        fn(value);
    }
    if (onEndEdit) {
        auto fn = onEndEdit;
        fn(value);
    }
}

void TextInput::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void TextInput::OnPointerUp(const PointerEvent&, bool) {
    SetPressed(false);
}

void TextInput::OnFocus(bool focused) {
    // A repeated state is ignored, so onEndEdit runs once for each loss of focus.
    if (focused_ == focused) return;
    focused_ = focused;
    if (!focused && onEndEdit) {
        auto fn = onEndEdit;
        fn(text_);
    }
}

void TextInput::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    Selectable::DrawSelf(painter, rect, alpha);
    std::string shown = DisplayText();
    bool empty = shown.empty();
    const std::string& line = empty ? placeholder : shown;
    Color c = empty ? placeholderColor : textColor;
    c.a *= alpha;
    // With no text and no placeholder, "Ag" stands in so the caret still has a height.
    Vector2 m = painter.MeasureText(line.empty() ? "Ag" : line, fontSize);
    float x = rect.x + textPadding, y = rect.y + (rect.h - m.y) / 2;
    painter.PushClip(rect);
    painter.DrawText(line, {x, y}, fontSize, c, TextAlign::Left);
    if (focused_) {
        // In an empty field the caret stands at the start, not after the placeholder.
        float caretX = x + (empty ? 0 : m.x) + 2;
        painter.FillRect({caretX, y, 2, m.y}, c);
    }
    painter.PopClip();
}

void TextInput::Configure(FieldReader& f) {
    Selectable::Configure(f);
    contentType_ =
        static_cast<ContentType>(f.Choice("contentType", static_cast<int>(contentType_),
                                          {{"standard", 0}, {"email", 1}, {"password", 2}, {"integerNumber", 3}}));
    // A negative limit becomes 0, which means no limit.
    maxLength = std::max(0, f.Int("maxLength", maxLength));
    placeholder = f.String("placeholder", placeholder);
    fontSize = f.Float("fontSize", fontSize);
    textColor = f.Colour("textColor", textColor);
    placeholderColor = f.Colour("placeholderColor", placeholderColor);
    textPadding = f.Float("textPadding", textPadding);
    // Comes after the content type and limit, because Accept filters the text by both.
    SetTextWithoutNotify(f.String("text", text_));
}

}  // namespace engine::ui
