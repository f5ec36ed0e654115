// Anchor layout, lookup by path, draw order and group alpha.
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {

using test::DrawCall;
using test::RecordingRenderer;

// EXPECT_FLOAT_EQ allows only a few units of float rounding, and being non-fatal it lets one
// failure report every wrong side of the rect.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

// One row of the layout table, filled by position, so the field order must match the rows. The
// name is also the path the widget is later found by.
struct Placed {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

// The same tree on a 1920x1080 and a 1280x720 canvas: corners stay at their corners, stretched
// widgets follow the canvas, fixed sizes stay fixed.
TEST(UiLayout, AnchorsFollowTheCanvasSize) {
    // The size is added to the anchor span: equal anchors make it the plain size, while stretched
    // ones make it a difference. Inset spans the whole canvas, so -40 leaves W - 40, and its
    // centred pivot splits that into 20 on each side.
    const Placed placed[] = {
        {"TopLeft", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}},
        {"BottomRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
        {"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}},
        {"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}},
        {"Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
    };
    for (Vector2 size : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
        SCOPED_TRACE(size.x);
        UiCanvas canvas;
        canvas.SetSize(size);
        for (const auto& p : placed) {
            auto* w = canvas.root().Add<Panel>(p.name);
            w->anchorMin = p.anchorMin, w->anchorMax = p.anchorMax, w->pivot = p.pivot;
            w->anchoredPosition = p.position, w->sizeDelta = p.size;
        }
        // A child's anchors are fractions of its parent's rect, not of the canvas. On the 1920
        // canvas Inset is 1880 wide from x = 20, so Quarter starts at 20 + 940 = 960 and is 940
        // wide.
        auto* quarter = canvas.Find("Inset")->Add<Widget>("Quarter");
        quarter->SetAnchors({0.5f, 0.5f}, {1, 1});
        quarter->sizeDelta = {0, 0};

        float W = size.x, H = size.y;
        ExpectRect(canvas.Find("TopLeft")->WorldRect(), 20, 30, 200, 100);
        // The pivot (1, 1) sits 10 in from the corner, so the left edge is W - 10 - 100 and the
        // top is H - 10 - 50.
        ExpectRect(canvas.Find("BottomRight")->WorldRect(), W - 110, H - 60, 100, 50);
        ExpectRect(canvas.Find("Centre")->WorldRect(), W / 2 - 150, H / 2 - 100, 300, 200);
        ExpectRect(canvas.Find("TopBar")->WorldRect(), 0, 0, W, 120);
        ExpectRect(canvas.Find("Inset")->WorldRect(), 20, 20, W - 40, H - 40);
        ExpectRect(canvas.Find("Inset/Quarter")->WorldRect(), 20 + (W - 40) / 2, 20 + (H - 40) / 2, (W - 40) / 2,
                   (H - 40) / 2);
    }
}

TEST(UiLayout, FindsByPathAndNamesThePath) {
    UiCanvas canvas;
    auto* panel = canvas.root().Add<Panel>("BoosterPanel");
    auto* start = panel->Add<Widget>("ButtonStart");
    // The same name one level deeper, so a lookup that ignored the path could return the wrong
    // widget.
    panel->Add<Widget>("Other")->Add<Widget>("ButtonStart");
    EXPECT_EQ(canvas.Find("BoosterPanel/ButtonStart"), start);
    EXPECT_EQ(canvas.Find("BoosterPanel/Other/ButtonStart")->parent()->name(), "Other");
    EXPECT_EQ(canvas.Find("BoosterPanel/Missing"), nullptr);
    EXPECT_EQ(canvas.Find("ButtonStart"), nullptr);  // paths start at the root's children
    EXPECT_EQ(canvas.Find(""), nullptr);
    // Path() begins with the root's own name, which the paths given to Find leave out.
    EXPECT_EQ(start->Path(), "Canvas/BoosterPanel/ButtonStart");
    EXPECT_EQ(canvas.Find<Panel>("BoosterPanel"), panel);
    EXPECT_EQ(canvas.Find<Panel>("BoosterPanel/ButtonStart"), nullptr);  // wrong kind
}

// Tree order is draw order; inactive branches draw nothing; group alpha multiplies down while
// each widget's colour stays its own.
TEST(UiLayout, DrawsInTreeOrderWithGroupAlpha) {
    UiCanvas canvas;
    auto* back = canvas.root().Add<Panel>("Back");
    back->color = {1, 0, 0, 1};
    back->alpha = 0.5f;
    auto* child = back->Add<Panel>("Child");
    child->color = {0, 1, 0, 0.8f};
    auto* hidden = canvas.root().Add<Panel>("Hidden");
    hidden->Add<Text>("Label", "never");
    // Only the parent is switched off; Label has to disappear through it.
    hidden->SetActive(false);
    auto* front = canvas.root().Add<Panel>("Front");
    front->color = {0, 0, 1, 1};

    RecordingRenderer r;
    canvas.DrawTo(r);
    auto fills = r.Of(DrawCall::Fill);
    // Fatal on a mismatch, because the lines below index into fills.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color, (Color{1, 0, 0, 0.5f}));
    // The child's own 0.8 times the 0.5 of Back gives 0.4.
    EXPECT_EQ(fills[1].color, (Color{0, 1, 0, 0.4f}));
    EXPECT_EQ(fills[2].color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(r.Texts().empty());

    back->alpha = 0;  // a hidden group draws nothing at all
    // The recorder keeps adding calls across draws, so without clearing it the three earlier fills
    // would be counted too. The one left is Front.
    r.calls.clear();
    canvas.DrawTo(r);
    EXPECT_EQ(r.Of(DrawCall::Fill).size(), 1u);
}

TEST(UiLayout, ScreenTransformScalesDrawingAndPointers) {
    UiCanvas canvas;
    auto* p = canvas.root().Add<Panel>("P");
    p->SetAnchors({0, 0}, {0, 0});
    p->pivot = {0, 0};
    p->anchoredPosition = {100, 100};
    p->sizeDelta = {200, 100};
    // The width is the tighter fit: 960 / 1920 = 0.5 against 720 / 1080 = 0.67. The picture is
    // then 540 high, leaving 90 above and 90 below.
    canvas.FitTo({960, 720});  // half size, letterboxed top and bottom
    EXPECT_FLOAT_EQ(canvas.scale(), 0.5f);
    RecordingRenderer r;
    canvas.DrawTo(r);
    ASSERT_EQ(r.Of(DrawCall::Fill).size(), 1u);
    ExpectRect(r.Of(DrawCall::Fill)[0].rect, 50, 50 + 90, 100, 50);
    // ToCanvas undoes the offset and the scale: (60, 145) becomes (120, 110), inside the panel,
    // while (60, 100) becomes (120, 20), above it.
    EXPECT_TRUE(canvas.router().Catches(canvas.ToCanvas({60, 145})));
    EXPECT_FALSE(canvas.router().Catches(canvas.ToCanvas({60, 100})));
}

}  // namespace
}  // namespace engine::ui
