// What the render system draws, in which order, and how sprites follow their transform.
#include <SDL.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/FullScreenFade.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Triangulate.h"
#include "engine/resources/ComponentRegistry.h"

using engine::Color;
using engine::SpriteRenderer;
using engine::Vector2;

namespace {

// Each test starts with a fresh sandbox and the recording renderer installed; a test that needs
// another renderer calls Install again with its own.
class RenderSystemTest : public RenderTest {
protected:
    RecordingRenderer renderer;
    void SetUp() override {
        RenderTest::SetUp();
        engine::RenderSystem::Install(renderer);
    }
    // A square of colour `id` (its red channel) at the given sorting and depth.
    SpriteRenderer* Square(float id, int layer, int order, float z = 0, engine::GameObject* parent = nullptr) {
        // No sprite is set, so the component draws its shape and the colour reaches the renderer
        // as a fill, which is where DrawnIds finds it.
        auto* g = Make("sq", parent);
        g->transform().SetLocalZ(z);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->color = Color(id, 0, 0, 1);
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return s;
    }
    // The fills are emptied at each BeginFrame, so this gives the draw order of the last drawn
    // frame, not of all frames so far. A fade counts too, by the red channel of its own colour.
    std::vector<float> DrawnIds() const {
        std::vector<float> ids;
        for (const Color& c : renderer.fills) ids.push_back(c.r);
        return ids;
    }
};

TEST_F(RenderSystemTest, WorldDrawsByLayerThenOrderThenFartherZFirstThenScreen) {
    MakeCamera();
    auto* fade = Make("fade")->AddComponent<engine::FullScreenFade>();
    fade->color = Color(0.9f, 0, 0);
    fade->SetAlpha(1);
    Square(0.5f, 1, 0);
    Square(0.1f, -1, 5);
    Square(0.3f, 0, 2, /*z*/ 1);
    Square(0.4f, 0, 2, /*z*/ -1);
    Square(0.2f, 0, 1);
    Square(0.35f, 0, 2, /*z*/ 0);
    Frames(1);
    EXPECT_EQ(DrawnIds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.35f, 0.4f, 0.5f, 0.9f}));
    // Six squares and the fade: screen drawables are counted with the world ones.
    EXPECT_EQ(engine::RenderSystem::Instance()->LastDrawnCount(), 7);
}

TEST_F(RenderSystemTest, HiddenDrawablesAreSkipped) {
    MakeCamera();
    auto* parent = Make("parent");
    Square(0.1f, 0, 0, 0, parent);                       // drawn
    Square(0.2f, 0, 1)->gameObject()->SetActive(false);  // inactive object
    Square(0.3f, 0, 2)->SetEnabled(false);               // disabled component
    Square(0.4f, 0, 3)->color.a = 0;                     // fully transparent
    // The child itself stays active; it has to vanish because the object above it is inactive.
    auto* child = Square(0.5f, 0, 4, 0, Make("other"));  // inactive parent
    child->gameObject()->parent()->SetActive(false);
    auto* doomed = Square(0.6f, 0, 5);
    engine::Destroy(doomed->gameObject());
    Frames(1);  // destroyed at the end of this frame, after drawing
    Frames(1);
    EXPECT_EQ(DrawnIds(), (std::vector<float>{0.1f}));

    // Reactivation brings them back.
    child->gameObject()->parent()->SetActive(true);
    // Hiding this parent takes 0.1 away in the same frame that brings 0.5 back, so both directions
    // are checked by one list.
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(DrawnIds(), (std::vector<float>{0.5f}));
}

TEST_F(RenderSystemTest, NullRendererRunsWithoutStartingSdl) {
    // SDL_WasInit(0) returns the mask of all started subsystems. It is compared with its earlier
    // value and not with zero, since another test in the same process may have started SDL.
    const Uint32 sdlBefore = SDL_WasInit(0);
    MakeCamera();
    Square(0.1f, 0, 0);
    auto* label = Make("label")->AddComponent<engine::TextLabel>();
    label->text = "42";
    Frames(3);
    EXPECT_EQ(renderer.TotalCounts().frames, 3);
    // TotalCounts runs on across frames, while FrameCounts covers one frame: after three frames
    // the square is still one polygon and the label one text.
    EXPECT_EQ(renderer.FrameCounts().polygons, 1);
    EXPECT_EQ(renderer.FrameCounts().texts, 1);
    EXPECT_EQ(SDL_WasInit(0), sdlBefore);
    // No picture to save, reported rather than crashed.
    engine::LogCapture log;
    EXPECT_FALSE(engine::SaveScreenshot(renderer, "/tmp/never.png"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RenderSystemTest, OnlyShownFramesAreDrawnAndAPictureLessRendererOnlyWhenAScreenshotIsDue) {
    struct Case {
        const char* name;
        // True picks the recording renderer, whose ShowsPicture returns true; false picks a plain
        // NullRenderer.
        bool showsPicture;
        bool shown;
        // Counted from the start of the case; the loop adds the frames already rendered, because
        // the request takes an absolute frame number.
        int screenshotFrame;  // 0: none asked for
        int drawn;            // of frames 1 to 3
    };
    // A picture-less renderer draws just the requested frame, so asking for frame 2 gives one
    // drawn frame of three. While catching up no frame is shown, the count never reaches the
    // requested number and nothing is drawn.
    const Case cases[] = {
        {"window", true, true, 0, 3},
        {"window catching up", true, false, 0, 0},
        {"headless", false, true, 0, 0},
        {"headless, screenshot of frame 2", false, true, 2, 1},
        {"headless catching up, screenshot of frame 2", false, false, 2, 0},
    };
    MakeCamera();
    Square(0.1f, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NullRenderer pictureLess;
        engine::NullRenderer& target = c.showsPicture ? renderer : pictureLess;
        engine::RenderSystem& rs = engine::RenderSystem::Install(target);
        engine::LogCapture log;  // the picture-less renderer has no picture to save
        // The fixture's renderer is shared by several cases and keeps its totals, so each case
        // looks at the difference.
        const int framesBefore = target.TotalCounts().frames;
        const int64_t shownBefore = rs.FramesRendered();  // frames are counted since the system was made
        if (c.screenshotFrame > 0)
            engine::ScreenshotRequest::Set("/tmp/rushfire-never-written.png", shownBefore + c.screenshotFrame);
        for (int i = 0; i < 3; ++i) engine::Runtime::Step(1.0 / 60.0, -1, c.shown);
        EXPECT_EQ(target.TotalCounts().frames - framesBefore, c.drawn);
        // The count goes by shown frames and not by drawn ones, so a headless run that skips
        // drawing still reaches the frame a screenshot was asked for.
        EXPECT_EQ(rs.FramesRendered() - shownBefore, c.shown ? 3 : 0) << "shown frames count, drawn or not";
        if (c.drawn > 0) {
            EXPECT_EQ(rs.LastDrawnCount(), 1);
        }
        // A request that was never served, as in the catching-up case, would otherwise stay
        // pending for whatever runs next.
        engine::ScreenshotRequest::Clear();
        // pictureLess ends with this pass of the loop, so the system must be back on the fixture's
        // renderer before then.
        engine::RenderSystem::Install(renderer);
    }
}

// The square and the fade make the two fills; the clear colour falls back to black because no
// camera supplies one.
TEST_F(RenderSystemTest, WithoutCameraOnlyScreenDrawablesShowUsefully) {
    Square(0.1f, 0, 0);
    auto* fade = Make("fade")->AddComponent<engine::FullScreenFade>();
    fade->SetAlpha(0.5f);
    Frames(1);
    EXPECT_EQ(renderer.LastClearColor(), Color::Black());
    EXPECT_EQ(renderer.fills.size(), 2u);  // a detached camera at the origin stands in
}

TEST_F(RenderSystemTest, SpriteImageFollowsRotationScaleAndFlip) {
    MakeCamera({0, 0}, 5.4f);  // 100 pixels a unit
    auto* g = Make("unit");
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = "Sprites/any";  // the null renderer's textures are 100x100 pixels: 1x1 unit
    struct Case {
        const char* name;
        float rotation;
        // Each flip mirrors the image by itself and the two together undo each other, so mirrored
        // is expected exactly when one of them is set.
        bool objectFlip, spriteFlip;
        Vector2 scale;
        float angle;
        bool mirrored;
        float w, h;
    };
    const Case cases[] = {
        {"plain", 0, false, false, {1, 1}, 0, false, 100, 100},
        {"rotated", 30, false, false, {1, 1}, 30, false, 100, 100},
        {"scaled", 0, false, false, {2, 0.5f}, 0, false, 200, 50},
        {"object flipped", 0, true, false, {1, 1}, 0, true, 100, 100},
        {"flipX", 0, false, true, {1, 1}, 0, true, 100, 100},
        {"both flips cancel", 0, true, true, {1, 1}, 0, false, 100, 100},
        // A flipped unit aiming up 30 degrees: mirrored, and turned the other way on screen.
        {"flipped and rotated", 30, true, false, {1, 1}, -30, true, 100, 100},
    };
    // One object serves all cases, so every property is set again each time and nothing is left
    // over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->transform().SetPosition({1, 1});
        g->transform().SetLocalRotation(c.rotation);
        g->transform().SetLocalFlip(c.objectFlip);
        g->transform().SetLocalScale(c.scale);
        s->flipX = c.spriteFlip;
        Frames(1);
        ASSERT_EQ(renderer.blits.size(), 1u);
        const auto& b = renderer.blits[0];
        // Angles that differ by whole turns are the same picture: 330 and -30 leave a remainder of
        // 0.
        EXPECT_NEAR(std::remainder(b.angle - c.angle, 360.0f), 0, 1e-3f);
        EXPECT_EQ(b.flipX, c.mirrored);
        // The destination is the rectangle before turning, so rotation leaves its size alone. Only
        // scale changes it: 100 pixels times (2, 0.5) gives 200 by 50.
        EXPECT_NEAR(b.dst.w, c.w, 1e-3f);
        EXPECT_NEAR(b.dst.h, c.h, 1e-3f);
        // The screen centre is (960, 540) and y grows downwards there, so world (1, 1) at 100
        // pixels a unit lands on (960 + 100, 540 - 100) = (1060, 440) in every case.
        EXPECT_NEAR(b.dst.x + b.dst.w / 2, 1060, 1e-3f);
        EXPECT_NEAR(b.dst.y + b.dst.h / 2, 440, 1e-3f);
    }
}

TEST_F(RenderSystemTest, ShapeArtIsPlacedInLocalUnits) {
    MakeCamera({0, 0}, 5.4f);
    auto* g = Make("box");
    g->transform().SetPosition({2, 0});
    g->transform().SetLocalRotation(90);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = engine::SpriteShape::Rect;
    s->size = {2, 1};
    s->offset = {1, 0};  // turned with the object: one unit up
    Frames(1);
    ASSERT_EQ(renderer.polygons.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The bounding box is compared and not the corners themselves, so the test does not depend on
    // which corner the outline starts with.
    for (Vector2 p : renderer.polygons[0]) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Centre (2, 1) in the world, 1 wide and 2 tall after the quarter turn.
    EXPECT_NEAR((minX + maxX) / 2, 960 + 200, 1e-2f);
    // The quarter turn takes the offset (1, 0) to (0, 1). Added to the position (2, 0) this gives
    // the centre (2, 1), one unit above the middle of the screen, and up means a smaller y.
    EXPECT_NEAR((minY + maxY) / 2, 540 - 100, 1e-2f);
    EXPECT_NEAR(maxX - minX, 100, 1e-2f);
    EXPECT_NEAR(maxY - minY, 200, 1e-2f);
}

TEST_F(RenderSystemTest, MissingImageFallsBackToShapeAndIsNotReloadedEachFrame) {
    // The null renderer knows every path; count loads through a renderer that misses all.
    struct Missing : RecordingRenderer {
        int loads = 0;
        // An empty id stands for an image that could not be loaded.
        engine::TextureId LoadTexture(std::string_view) override {
            ++loads;
            return {};
        }
    } missing;
    engine::RenderSystem::Install(missing);
    MakeCamera();
    auto* s = Make("s")->AddComponent<SpriteRenderer>();
    s->sprite = "Sprites/none";
    Frames(3);
    // The failed load has to be remembered: without that, three frames would mean three attempts.
    // The single fill below is the shape drawn in place of the image, in the last frame.
    EXPECT_EQ(missing.loads, 1);
    EXPECT_EQ(missing.fills.size(), 1u);
    s->SetSprite("Sprites/other");  // a sprite swap loads the new one
    Frames(1);
    EXPECT_EQ(missing.loads, 2);
}

TEST(LineRendererTest, StripHasPerPointWidthsAndMitredJoints) {
    engine::LineRenderer line;
    // The path runs right and then turns up at (2, 0). Left and right are seen along the direction
    // of travel, so left of the corner is up and inwards.
    line.SetPositions({{0, 0}, {2, 0}, {2, 2}});
    line.SetWidths({0.2f, 0.4f, 0.6f});
    std::vector<Vector2> left, right;
    line.BuildStrip(left, right);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_NEAR(Vector2::Distance(left[0], right[0]), 0.2f, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(left[2], right[2]), 0.6f, 1e-4f);
    // The corner point sits on the bisector, pushed out so both edges keep their width.
    EXPECT_NEAR(left[1].x, 2 - 0.2f, 1e-4f);
    // The width at the corner is 0.4, so each edge lies 0.2 from the path. The joint moves 0.2
    // along both axes, about 0.283 in all, which keeps that 0.2 distance to both segments.
    EXPECT_NEAR(left[1].y, 0.2f, 1e-4f);
    EXPECT_NEAR(right[1].x, 2 + 0.2f, 1e-4f);
    EXPECT_NEAR(right[1].y, -0.2f, 1e-4f);

    // Without per-point widths they run from start to end width.
    line.SetWidths({});
    line.startWidth = 1;
    line.endWidth = 0;
    // WidthAt takes a point index, unlike ColorAt below, which takes a fraction of the line. Point
    // 1 of 0 to 2 is halfway, so 1 to 0 gives 0.5.
    EXPECT_FLOAT_EQ(line.WidthAt(1), 0.5f);
    line.startColor = Color(1, 0, 0, 1);
    line.endColor = Color(0, 0, 1, 0);
    EXPECT_EQ(line.ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    // Out-of-range writes are refused and logged, never written past the end.
    engine::LogCapture log;
    // Three points have the indices 0 to 2, so 3 is the first one out of range; the call must not
    // grow the line either.
    line.SetPosition(3, {9, 9});
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of 3"));
}

TEST_F(RenderSystemTest, LocalLineFollowsItsObject) {
    MakeCamera({0, 0}, 5.4f);
    auto* g = Make("beam");
    g->transform().SetPosition({1, 0});
    g->transform().SetLocalFlip(true);
    auto* line = g->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{0, 0}, {3, 0}});
    Frames(1);
    // Two points make one four-cornered strip. The base renderer passes its triangles on to
    // FillPolygon one by one, which is how they get into polygons.
    ASSERT_EQ(renderer.polygons.size(), 2u);  // two triangles
    float minX = 1e9f;
    for (const auto& poly : renderer.polygons)
        for (Vector2 p : poly) minX = std::min(minX, p.x);
    EXPECT_NEAR(minX, 960 - 200, 1e-2f);  // flipped: three units to the left of x = 1

    // A two-point beam still runs from its start colour to its end colour.
    line->startColor = Color(1, 1, 1, 1);
    line->endColor = Color(1, 0, 0, 0.5f);
    Frames(1);
    // Two vertices per point, in line order: the first pair carries the start colour and the last
    // pair the end colour.
    ASSERT_EQ(renderer.vertexColors.size(), 4u);
    EXPECT_EQ(renderer.vertexColors.front(), line->startColor);
    EXPECT_EQ(renderer.vertexColors.back(), line->endColor);
}

// The area sum and the triangle count work together: a triangle reaching over a notch would raise
// the sum, and a gap would lower it.
TEST(TriangulateTest, ConcavePolygonsOfEitherWindingAreCoveredExactly) {
    auto area = [](const std::vector<Vector2>& p, const std::vector<int>& tris) {
        float sum = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            Vector2 a = p[tris[i]], b = p[tris[i + 1]], c = p[tris[i + 2]];
            // Half the cross product of two edges is the triangle's area; the absolute value makes
            // its winding irrelevant.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return sum;
    };
    // An L shape (area 3) and an arrow with a notch (area 6 - 1 = 5).
    std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vector2> arrow{{0, 0}, {3, 0}, {3, 2}, {1.5f, 1}, {0, 2}};
    for (auto shape : {l, arrow}) {
        for (bool reverse : {false, true}) {
            auto p = shape;
            if (reverse) std::reverse(p.begin(), p.end());
            std::vector<int> tris;
            engine::Triangulate(p, tris);
            // A simple polygon of n corners splits into n - 2 triangles of three indices: 12 for
            // the L and 9 for the arrow.
            EXPECT_EQ(tris.size(), (p.size() - 2) * 3);
            // Six corners mean the L. The arrow is a 3 by 2 rectangle less a notch of base 3 and
            // height 1, so 6 - 1.5 = 4.5.
            float expected = shape.size() == 6 ? 3.0f : 4.5f;
            EXPECT_NEAR(area(p, tris), expected, 1e-4f);
        }
    }
}

TEST_F(RenderSystemTest, TemplatesCreateAndConfigureTheComponents) {
    // The registry is asked by name below, so the types have to be registered first.
    engine::RegisterRenderComponents();
    for (const char* name : {"SpriteRenderer", "TextLabel", "LineRenderer", "ParticleSystem", "Camera"})
        EXPECT_TRUE(engine::ComponentRegistry::Has(name)) << name;

    auto c = engine::ComponentRegistry::Create("SpriteRenderer");
    ASSERT_NE(c, nullptr);
    c->Configure(engine::Json::parse(R"({"shape":"circle","radius":0.25,"color":[0,1,0,0.5],
                                          "sortingLayer":"Effect","sortingOrder":7,"flipX":true})"));
    auto* s = dynamic_cast<SpriteRenderer*>(c.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->shape, engine::SpriteShape::Circle);
    EXPECT_FLOAT_EQ(s->radius, 0.25f);
    EXPECT_EQ(s->color, Color(0, 1, 0, 0.5f));
    // Templates name the layer, and Configure turns the name into the number that sorting uses.
    EXPECT_EQ(s->sortingLayer, engine::SortingLayers::Id("Effect"));
    EXPECT_GT(s->sortingLayer, 0);
    EXPECT_EQ(s->sortingOrder, 7);
    EXPECT_TRUE(s->flipX);

    auto l = engine::ComponentRegistry::Create("LineRenderer");
    l->Configure(engine::Json::parse(R"({"positions":[[0,0],[1,1],{"x":2,"y":0}],"startWidth":0.3,"endWidth":0.1,
                                          "useWorldSpace":false})"));
    auto* line = dynamic_cast<engine::LineRenderer*>(l.get());
    EXPECT_EQ(line->positionCount(), 3);
    // The third point was written as an object with x and y and the others as pairs; one list may
    // mix both forms.
    EXPECT_EQ(line->GetPosition(2), Vector2(2, 0));
    EXPECT_FALSE(line->useWorldSpace);

    auto cam = engine::ComponentRegistry::Create("Camera");
    cam->Configure(engine::Json::parse(R"({"orthographicSize":4})"));
    EXPECT_FLOAT_EQ(dynamic_cast<engine::Camera*>(cam.get())->orthographicSize, 4);
}

// An id is the distance from Default in the list: Background stands one before it and gets -1,
// Effect two after it and gets 2.
TEST(SortingLayersTest, ListedLayersKeepTheirOrderAroundDefault) {
    engine::SortingLayers::Set({"Background", "Default", "Unit", "Effect"});
    EXPECT_EQ(engine::SortingLayers::Id("Background"), -1);
    EXPECT_EQ(engine::SortingLayers::Id("Default"), 0);
    EXPECT_EQ(engine::SortingLayers::Id("Effect"), 2);
    engine::LogCapture log;
    EXPECT_EQ(engine::SortingLayers::Id("UI"), 3);  // unknown: in front, with a warning
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The layer list is shared by the whole process, so it is put back for the tests that follow.
    engine::SortingLayers::Reset();
}

}  // namespace
