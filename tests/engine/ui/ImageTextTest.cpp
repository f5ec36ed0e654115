// What images (fills, aspect) and texts (wrap, alignment, outline) hand to the renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
namespace {

using test::DrawCall;
using test::RecordingRenderer;

Image* PlaceImage(UiCanvas& canvas) {
    auto* img = canvas.root().Add<Image>("Bar");
    img->SetAnchors({0, 0}, {0, 0});
    img->pivot = {0, 0};
    img->anchoredPosition = {100, 200};
    img->sizeDelta = {400, 40};
    return img;
}

void ExpectRect(const Rect& r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3);
    EXPECT_NEAR(r.y, e.y, 1e-3);
    EXPECT_NEAR(r.w, e.w, 1e-3);
    EXPECT_NEAR(r.h, e.h, 1e-3);
}

// Bars fill from their origin: the destination and the sprite's source shrink together.
TEST(UiImage, LinearFillsCutDestinationAndSource) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect dst, src;  // the texture is 64x32
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {100, 200, 100, 40}, {0, 0, 16, 32}},
        {FillMethod::Horizontal, FillOrigin::Right, {400, 200, 100, 40}, {48, 0, 16, 32}},
        {FillMethod::Vertical, FillOrigin::Bottom, {100, 230, 400, 10}, {0, 24, 64, 8}},
        {FillMethod::Vertical, FillOrigin::Top, {100, 200, 400, 10}, {0, 0, 64, 8}},
    };
    for (const auto& c : cases) {
        UiCanvas canvas;
        auto* bar = PlaceImage(canvas);
        bar->SetSprite("Sprites/UI/hp_bar");
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(0.25f);
        RecordingRenderer r;
        canvas.DrawTo(r);
        auto tex = r.Of(DrawCall::Texture);
        ASSERT_EQ(tex.size(), 1u);
        ExpectRect(tex[0].rect, c.dst);
        ExpectRect(tex[0].src, c.src);
    }
}

TEST(UiImage, FillAmountIsClampedAndEmptyDrawsNothing) {
    UiCanvas canvas;
    auto* bar = PlaceImage(canvas);
    bar->fillMethod = FillMethod::Horizontal;
    const float cases[][2] = {{-1, 0}, {0.5f, 0.5f}, {7, 1}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        bar->SetFillAmount(c[0]);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c[1]);
    }
    RecordingRenderer r;
    canvas.DrawTo(r);
    EXPECT_TRUE(r.calls.empty());
    bar->SetFillAmount(1);
    canvas.DrawTo(r);
    ExpectRect(r.Of(DrawCall::Fill).at(0).rect, {100, 200, 400, 40});
}

// A cooldown shade: a sector from the top, clockwise, out to the rect's edge.
TEST(UiImage, RadialFillIsASectorOfTheRect) {
    Rect r{0, 0, 100, 100};
    auto quarter = RadialFillPolygon(r, 0.25f, FillOrigin::Top, true);
    ASSERT_EQ(quarter.size(), 4u);  // centre, top middle, top-right corner, right middle
    EXPECT_NEAR(quarter[0].x, 50, 1e-3);
    EXPECT_NEAR(quarter[0].y, 50, 1e-3);
    EXPECT_NEAR(quarter[1].x, 50, 1e-3);
    EXPECT_NEAR(quarter[1].y, 0, 1e-3);
    EXPECT_NEAR(quarter[2].x, 100, 1e-3);
    EXPECT_NEAR(quarter[2].y, 0, 1e-3);
    EXPECT_NEAR(quarter[3].x, 100, 1e-3);
    EXPECT_NEAR(quarter[3].y, 50, 1e-3);

    auto ccw = RadialFillPolygon(r, 0.25f, FillOrigin::Top, false);
    ASSERT_EQ(ccw.size(), 4u);
    EXPECT_NEAR(ccw[2].x, 0, 1e-3);  // through the top-left corner instead
    EXPECT_NEAR(ccw[3].x, 0, 1e-3);
    EXPECT_NEAR(ccw[3].y, 50, 1e-3);

    // Three quarters pass three corners; the polygon's area is three quarters of the rect.
    auto most = RadialFillPolygon(r, 0.75f, FillOrigin::Top, true);
    double area = 0;
    for (size_t i = 0; i < most.size(); ++i) {
        Vector2 a = most[i], b = most[(i + 1) % most.size()];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(std::fabs(area) / 2, 7500, 1e-2);
    EXPECT_TRUE(RadialFillPolygon(r, 0, FillOrigin::Top, true).empty());

    UiCanvas canvas;
    auto* shade = PlaceImage(canvas);
    shade->color = {0, 0, 0, 0.6f};
    shade->fillMethod = FillMethod::Radial360;
    shade->fillOrigin = FillOrigin::Top;
    shade->SetFillAmount(0.5f);
    RecordingRenderer rec;
    canvas.DrawTo(rec);
    ASSERT_EQ(rec.Of(DrawCall::Polygon).size(), 1u);
    EXPECT_EQ(rec.Of(DrawCall::Polygon)[0].color, (Color{0, 0, 0, 0.6f}));
}

TEST(UiImage, PreserveAspectCentresTheSprite) {
    UiCanvas canvas;
    auto* icon = PlaceImage(canvas);
    icon->sizeDelta = {200, 200};
    icon->SetSprite("Sprites/Gun/gun_0");  // 64x32
    icon->preserveAspect = true;
    RecordingRenderer r;
    canvas.DrawTo(r);
    ExpectRect(r.Of(DrawCall::Texture).at(0).rect, {100, 250, 200, 100});
}

TEST(UiText, WrapsInsideItsRectAndAligns) {
    UiCanvas canvas;
    auto* text = canvas.root().Add<Text>("Tip", "kill the boss to win\nnow");
    text->SetAnchors({0, 0}, {0, 0});
    text->pivot = {0, 0};
    text->anchoredPosition = {100, 100};
    text->sizeDelta = {190, 200};  // 19 characters of size 20 per line
    text->fontSize = 20;
    text->align = TextAlign::Center;
    text->verticalAlign = VerticalAlign::Bottom;
    RecordingRenderer r;
    canvas.DrawTo(r);
    auto texts = r.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "kill the boss to");
    EXPECT_EQ(texts[1].text, "win");
    EXPECT_EQ(texts[2].text, "now");
    EXPECT_FLOAT_EQ(texts[0].pos.x, 195);  // centre of the rect
    EXPECT_EQ(texts[0].align, TextAlign::Center);
    EXPECT_FLOAT_EQ(texts[2].pos.y, 300 - 20);  // last line on the bottom edge
    EXPECT_FLOAT_EQ(texts[0].pos.y, 300 - 60);

    // A word wider than the rect gets its own line rather than vanishing.
    auto lines = WrapText("a supercalifragilistic b", 100, true, [](std::string_view s) { return s.size() * 10.0f; });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "supercalifragilistic", "b"}));
}

TEST(UiText, OutlineIsDrawnUnderTheText) {
    UiCanvas canvas;
    auto* combo = canvas.root().Add<Text>("Combo", "x5");
    combo->color = {1, 1, 0, 1};
    combo->outlineWidth = 2;
    combo->alpha = 0.5f;
    RecordingRenderer r;
    canvas.DrawTo(r);
    auto texts = r.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 9u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(texts[i].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(texts[8].color, (Color{1, 1, 0, 0.5f}));
}

// Colour tags split a line into stretches drawn one after another from where the whole line
// starts; the tags themselves are never drawn and a text without tags draws as one piece.
TEST(UiText, ColourTagsColourTheTextBetweenThem) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color yellow = *RichTextColor("yellow"), green = *RichTextColor("green");
    const Case cases[] = {
        {"POINTS:  <color=yellow>3</color>", {{"POINTS:  ", std::nullopt}, {"3", yellow}}},
        {"a<COLOR=Yellow>b<color=green>c</color>d</color>e",
         {{"a", std::nullopt}, {"b", yellow}, {"c", green}, {"d", yellow}, {"e", std::nullopt}}},
        {"<color=#ff000080>x", {{"x", Color{1, 0, 0, 128.0f / 255}}}},
        {"stray </color>and <b>kept</b> <color=nope>", {{"stray and <b>kept</b> <color=nope>", std::nullopt}}},
        {"5 < 6", {{"5 < 6", std::nullopt}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;

    UiCanvas canvas;
    auto* text = canvas.root().Add<Text>("Sub", "Bonus: 10/<color=green>15</color>/20");
    text->SetAnchors({0, 0}, {0, 0});
    text->pivot = {0, 0};
    text->anchoredPosition = {100, 100};
    text->sizeDelta = {200, 100};  // 20 characters of size 20: "Bonus: 10/15/20" is one line
    text->fontSize = 20;
    text->align = TextAlign::Center;
    text->color = Color::White();
    RecordingRenderer r;
    canvas.DrawTo(r);
    auto texts = r.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Bonus: 10/");
    EXPECT_EQ(texts[1].text, "15");
    EXPECT_EQ(texts[2].text, "/20");
    EXPECT_EQ(texts[1].color, green);
    EXPECT_EQ(texts[2].color, Color::White());
    EXPECT_FLOAT_EQ(texts[0].pos.x, 200 - 15 * 10 / 2.0f);  // the 15-character line is centred
    EXPECT_FLOAT_EQ(texts[1].pos.x, texts[0].pos.x + 10 * 10);
    EXPECT_FLOAT_EQ(texts[2].pos.x, texts[1].pos.x + 2 * 10);

    // Wrapped: the colour follows its characters onto the next line; off, the tags are text.
    text->SetText("aaaa bbbb <color=green>cccc dddd</color> eeee");
    text->sizeDelta = {100, 100};  // 10 characters a line
    r.calls.clear();
    canvas.DrawTo(r);
    texts = r.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "aaaa bbbb");
    EXPECT_EQ(texts[1].text, "cccc dddd");
    EXPECT_EQ(texts[1].color, green);
    EXPECT_EQ(texts[2].text, "eeee");
    text->richText = false;
    r.calls.clear();
    canvas.DrawTo(r);
    EXPECT_EQ(r.Of(DrawCall::Text).at(0).text.substr(0, 4), "aaaa");
    EXPECT_NE(r.Of(DrawCall::Text).at(1).text.find("<color=green>"), std::string::npos);
}

}  // namespace
}  // namespace engine::ui
