#pragma once
// A one-line text field. The app feeds typed text (already composed UTF-8) to the focused
// field through the canvas; a tap on the field focuses it. Text is kept clean: whole UTF-8
// characters only, no control characters, at most maxLength characters, and only what the
// content type accepts.
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class ContentType { Standard, Email, Password, IntegerNumber };

class TextInput : public Selectable {
public:
    explicit TextInput(std::string name = "TextInput");
    std::string_view Kind() const override { return "TextInput"; }
    bool Focusable() const override { return true; }

    const std::string& text() const { return text_; }
    // Cleaned like typed text; notifies onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // What the field shows: the text, masked for passwords.
    std::string DisplayText() const;

    std::string placeholder;
    int maxLength = 0;  // characters; 0: no limit
    ContentType contentType() const { return contentType_; }
    // Switching between password and standard shows or masks the same text.
    void SetContentType(ContentType type);
    char32_t maskChar = U'*';

    float fontSize = 36;
    Color textColor = Color::Black();
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    float textPadding = 12;

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onSubmit;   // Enter
    std::function<void(const std::string&)> onEndEdit;  // focus lost or submitted

    bool focused() const { return focused_; }
    // Typing, from the app's text input.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool over) override;
    void OnPressCancel() override { SetPressed(false); }
    void OnFocus(bool focused) override;

    void Configure(FieldReader& fields) override;

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;

private:
    // `text` cleaned and appended to `base`, within the limit.
    std::string Accept(std::string base, std::string_view text) const;
    void Change(std::string next, bool notify);

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};

}  // namespace engine::ui
