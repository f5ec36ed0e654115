// Text fields: focus by tap, typing through the canvas, limits, content types and masking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {

// Email covers y 100 to 180 and Password y 300 to 380, both x 100 to 700, so a tap hits one of
// them at most. Only the password field has a length limit and a submit callback.
class UiTextInput : public ::testing::Test {
protected:
    UiCanvas canvas;
    TextInput* email = nullptr;
    TextInput* password = nullptr;
    std::vector<std::string> submitted;

    TextInput* Field(const char* name, float y) {
        auto* f = canvas.root().Add<TextInput>(name);
        f->SetAnchors({0, 0}, {0, 0});
        f->pivot = {0, 0};
        f->anchoredPosition = {100, y};
        f->sizeDelta = {600, 80};
        return f;
    }
    void SetUp() override {
        email = Field("Email", 100);
        email->SetContentType(ContentType::Email);
        password = Field("Password", 300);
        password->SetContentType(ContentType::Password);
        password->maxLength = 6;
        password->onSubmit = [this](const std::string& s) { submitted.push_back(s); };
    }
};

TEST_F(UiTextInput, TypingGoesToTheFieldTappedLast) {
    // Text typed without focus is dropped, not kept for later: the email field ends up with
    // exactly what was typed after the tap.
    canvas.TypeText("lost");  // nothing focused yet
    EXPECT_TRUE(canvas.Click("Email"));
    EXPECT_TRUE(email->focused());
    canvas.TypeText("me@x.io");
    canvas.Click("Password");
    EXPECT_FALSE(email->focused());
    canvas.TypeText("pa55");
    // Turns "pa55" into "pa5", which is what Submit hands to onSubmit. Submitting leaves the text
    // in the field.
    canvas.Backspace();
    canvas.Submit();
    EXPECT_EQ(email->text(), "me@x.io");
    EXPECT_EQ(password->text(), "pa5");
    EXPECT_EQ(submitted, (std::vector<std::string>{"pa5"}));
    canvas.PointerDown({1500, 900});  // a tap on nothing ends typing
    EXPECT_EQ(canvas.router().focused(), nullptr);
    canvas.TypeText("zz");
    EXPECT_EQ(password->text(), "pa5");
}

TEST_F(UiTextInput, LimitsCountCharactersNotBytes) {
    // The limit of 6 from SetUp stays in force; only the content type changes.
    password->SetContentType(ContentType::Standard);
    struct Case {
        std::string typed;
        std::string expected;
    };
    // The second case is seven two-byte characters, 14 bytes, cut to six characters or 12 bytes; a
    // limit on bytes would leave three. In the third, nine characters come in and the three
    // control characters do not use up the limit, so all six letters fit.
    const Case cases[] = {
        {"abcdefgh", "abcdef"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"ab\ncd\tef\x7F", "abcdef"},                // control characters are dropped
        {"a\xC3", "a"},                              // half a character is dropped
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80x"},  // a four-byte character is one
        {"\xC0\xAF", ""},                            // overlong form of '/'
    };
    for (const auto& c : cases) {
        password->SetText(c.typed);
        EXPECT_EQ(password->text(), c.expected) << c.typed;
    }
    // Backspace takes a whole character.
    password->SetText("a\xC3\xA9");
    // Taking off a single byte would leave the lone lead byte 0xC3, which is not valid UTF-8.
    password->Backspace();
    EXPECT_EQ(password->text(), "a");
}

TEST_F(UiTextInput, PasswordsAreMaskedAndCanBeRevealed) {
    // Seven bytes but six characters, so it just fits the limit and is masked by six stars, not
    // seven.
    password->SetText("s3cr\xC3\xA9t");
    EXPECT_EQ(password->DisplayText(), "******");
    test::RecordingRenderer r;
    canvas.DrawTo(r);
    // Looks at the text that was really drawn, since a correct DisplayText alone does not show
    // that drawing uses it.
    for (const auto& t : r.Texts()) EXPECT_EQ(t.find("s3cr"), std::string::npos);
    password->SetContentType(ContentType::Standard);  // the show-password button
    EXPECT_EQ(password->DisplayText(), "s3cr\xC3\xA9t");
    password->SetContentType(ContentType::Password);
    // Switching the type there and back changes only how the text is shown; the stored text
    // survives.
    EXPECT_EQ(password->text(), "s3cr\xC3\xA9t");
}

TEST_F(UiTextInput, ContentTypesFilterWhatIsTyped) {
    email->SetText("Jo Doe+1@m\xC3\xA9il.com;");
    // The space, the accented letter and the semicolon are dropped, while '+', '@' and '.' stay.
    EXPECT_EQ(email->text(), "JoDoe+1@mil.com");
    auto* amount = Field("Amount", 500);
    amount->SetContentType(ContentType::IntegerNumber);
    amount->SetText("-12a3-4");
    // A minus counts only in front, so the second one goes along with the letter.
    EXPECT_EQ(amount->text(), "-1234");
}

TEST_F(UiTextInput, PlaceholderShowsWhileEmpty) {
    email->placeholder = "Enter e-mail";
    test::RecordingRenderer r;
    canvas.DrawTo(r);
    // The password field is empty too but has no placeholder, so it adds no text to the list.
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Enter e-mail"}));
    email->SetText("a@b");
    // Without this the placeholder from the first draw would still be in the list.
    r.calls.clear();
    canvas.DrawTo(r);
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"a@b"}));
}

}  // namespace
}  // namespace engine::ui
