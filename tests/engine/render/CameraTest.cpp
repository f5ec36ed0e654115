// Camera projection, main camera choice and the letterbox of the logical screen.
#include <cmath>

#include "RenderTestWorld.h"
#include "engine/render/Letterbox.h"

using engine::Vector2;

namespace {

class CameraTest : public RenderTest {};

// Compares each axis on its own; the default margin absorbs float rounding in the round trips.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CameraTest, WorldAndScreenMapBothWaysWithYDown) {
    auto* cam = MakeCamera({10, 2}, 4);
    // 4 units above and below: 1080 / 8 = 135 pixels a unit.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 135);
    ExpectNear(cam->WorldToScreen({10, 2}), {960, 540});
    ExpectNear(cam->WorldToScreen({10, 6}), {960, 0});  // top edge
    // One unit right and one unit down: both screen coordinates grow by 135, since screen y runs
    // downwards while world y runs upwards.
    ExpectNear(cam->WorldToScreen({11, 1}), {960 + 135, 540 + 135});
    for (Vector2 w : {Vector2{0, 0}, Vector2{-3.5f, 7.25f}, Vector2{17.1f, -2}})
        ExpectNear(cam->ScreenToWorld(cam->WorldToScreen(w)), w);
    for (Vector2 s : {Vector2{0, 0}, Vector2{1920, 1080}, Vector2{13, 777}})
        ExpectNear(cam->WorldToScreen(cam->ScreenToWorld(s)), s);

    // The camera follows its object.
    cam->gameObject()->transform().SetPosition({0, 0});
    // No frame runs between the move and this check, so the projection has to read the transform
    // when it is called.
    ExpectNear(cam->WorldToScreen({0, 0}), {960, 540});
}

TEST_F(CameraTest, VisibleRectIsSixteenByNineAroundTheCamera) {
    auto* cam = MakeCamera({1, -1}, 4.5f);
    // The size is half the height, so h is 2 * 4.5 = 9 and w is 9 * 16 / 9 = 16. The rect's x and
    // y are its lower left corner in the world, which is the bottom left of the screen at (0,
    // 1080).
    engine::Rect r = cam->VisibleWorldRect();
    EXPECT_FLOAT_EQ(r.h, 9);
    EXPECT_FLOAT_EQ(r.w, 16);
    EXPECT_FLOAT_EQ(r.x, 1 - 8);
    EXPECT_FLOAT_EQ(r.y, -1 - 4.5f);
    ExpectNear(cam->ScreenToWorld({0, 1080}), {r.x, r.y});
    ExpectNear(cam->ScreenToWorld({1920, 0}), {r.x + r.w, r.y + r.h});

    // A size of zero must not divide by zero.
    cam->orthographicSize = 0;
    EXPECT_TRUE(std::isfinite(cam->WorldToScreen({3, 3}).x));
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* other = Make("Other")->AddComponent<engine::Camera>();
    // With no tagged camera around, this one is the fallback. It is made before the tagged one, so
    // the later switch shows that the tag beats the order of creation.
    EXPECT_EQ(engine::Camera::main(), other);
    auto* tagged = MakeCamera();
    EXPECT_EQ(engine::Camera::main(), tagged);
    // Either a disabled component or an inactive object takes a camera out of the choice; both are
    // tried in turn.
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), other);
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    // Made active again before it is destroyed, so the null result at the end comes from the
    // destruction and not from the object being inactive.
    tagged->gameObject()->SetActive(true);
    engine::Destroy(tagged->gameObject());
    Frames(1);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST(LetterboxTest, FitsTheLogicalScreenInAnyWindow) {
    struct Case {
        int w, h;
        float scale;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {1920, 1080, 1, {0, 0, 1920, 1080}},
        {1280, 720, 2.0f / 3.0f, {0, 0, 1280, 720}},
        {2560, 1080, 1, {320, 0, 1920, 1080}},                     // wide: bars left and right
        {1000, 1000, 1000.0f / 1920, {0, 218.75f, 1000, 562.5f}},  // square: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The scale is the smaller of w / 1920 and h / 1080. For 1000x1000 that is 1000 / 1920,
        // the picture is 1080 * 0.5208 = 562.5 high, and each bar takes (1000 - 562.5) / 2 =
        // 218.75.
        auto l = engine::Letterbox::Fit(c.w, c.h);
        EXPECT_NEAR(l.scale, c.scale, 1e-5f);
        EXPECT_NEAR(l.viewport.x, c.viewport.x, 1e-3f);
        EXPECT_NEAR(l.viewport.y, c.viewport.y, 1e-3f);
        EXPECT_NEAR(l.viewport.w, c.viewport.w, 1e-3f);
        EXPECT_NEAR(l.viewport.h, c.viewport.h, 1e-3f);
        // The viewport's corners, not the window's, must land on the corners of the logical
        // screen.
        ExpectNear(l.WindowToLogical({l.viewport.x, l.viewport.y}), {0, 0});
        ExpectNear(l.WindowToLogical({l.viewport.x + l.viewport.w, l.viewport.y + l.viewport.h}), {1920, 1080});
        ExpectNear(l.WindowToLogical(l.LogicalToWindow({123, 456})), {123, 456});
    }
    // A window of no size maps everything to the origin instead of dividing by zero.
    auto none = engine::Letterbox::Fit(0, 0);
    ExpectNear(none.WindowToLogical({10, 10}), {0, 0});
}

}  // namespace
