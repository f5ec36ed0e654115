// The SDL backend drawing offscreen: a fixed scene against its reference picture, the
// letterbox bars, images from the assets folder and command-line screenshots.
#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/FullScreenFade.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"

using engine::Color;
using engine::Color32;
using engine::Vector2;

namespace {

// The build has to define this macro as a string: the folder that holds the reference pictures.
const std::string kFixtures = RUSHFIRE_RENDER_FIXTURES;

class OffscreenTest : public RenderTest {
protected:
    std::filesystem::path tmp;
    void SetUp() override {
        RenderTest::SetUp();
        // The process id and the test name keep the folders of tests running side by side apart.
        tmp =
            std::filesystem::temp_directory_path() / ("rushfire-render-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(tmp / "Sprites");
        // Image names used by the tests resolve against this folder from here on.
        engine::Resources::SetRoot(tmp);
    }
    void TearDown() override {
        RenderTest::TearDown();
        std::error_code ec;
        // The overload with an error code does not throw, so a failed delete cannot break the
        // tear-down.
        std::filesystem::remove_all(tmp, ec);
        // The root is shared by the whole process, so it is pointed back at the real assets when
        // the variable is set.
        if (const char* a = std::getenv("RUSHFIRE_ASSETS")) engine::Resources::SetRoot(a);
    }
    // A 20x10 image: red left half, white right half, so mirroring shows.
    void WriteArrowImage() {
        engine::Image img;
        img.width = 20;
        img.height = 10;
        img.rgba.resize(20 * 10 * 4);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                // Four bytes a pixel, row after row: x 3, y 2 starts at (2 * 20 + 3) * 4 = 172.
                uint8_t* p = &img.rgba[(y * 20 + x) * 4];
                bool left = x < 10;
                p[0] = 255, p[1] = left ? 0 : 255, p[2] = left ? 0 : 255, p[3] = 255;
            }
        ASSERT_TRUE(engine::SavePng((tmp / "Sprites" / "arrow.png").string(), img));
    }
    // Uses EXPECT because ASSERT needs a function returning void; after a failed read the test
    // therefore carries on with whatever the image holds.
    static engine::Image Grab(engine::Renderer& r) {
        engine::Image img;
        EXPECT_TRUE(r.ReadPixels(img.rgba, img.width, img.height));
        return img;
    }
    // There is no range check: x and y must lie inside the picture.
    static engine::Color32 At(const engine::Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(y * img.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(OffscreenTest, FixedSceneMatchesItsReferencePicture) {
    auto r = engine::SdlRenderer::CreateOffscreen(480, 270);
    ASSERT_NE(r, nullptr);
    // A zero mask means SDL's video subsystem was never started by creating the renderer.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "offscreen drawing needs no display";
    WriteArrowImage();
    engine::RenderSystem::Install(*r);
    auto* cam = MakeCamera({0, 0}, 5);
    cam->backgroundColor = Color(0.1f, 0.15f, 0.3f);

    // Returns the renderer component so that each call can set the size, radius or points its
    // shape needs.
    auto shape = [&](const char* name, engine::SpriteShape s, Vector2 at, Color c, float rotation = 0) {
        auto* g = Make(name);
        g->transform().SetPosition(at);
        g->transform().SetLocalRotation(rotation);
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->shape = s;
        sr->color = c;
        return sr;
    };
    shape("box", engine::SpriteShape::Rect, {-6, 2}, Color(0.9f, 0.2f, 0.2f), 20)->size = {3, 1.5f};
    shape("ball", engine::SpriteShape::Circle, {-1, 2.5f}, Color(0.2f, 0.8f, 0.3f))->radius = 1.2f;
    shape("pill", engine::SpriteShape::Capsule, {3, 2}, Color(0.3f, 0.5f, 1.0f), -30)->size = {1, 3};
    auto* arrow = shape("arrow", engine::SpriteShape::Polygon, {6, 1}, Color(1, 0.85f, 0.1f));
    // The fourth point cuts a notch into the back, making the polygon concave, which a plain
    // convex fill would get wrong.
    arrow->points = {{-1, -1}, {1, 0}, {-1, 1}, {-0.4f, 0}};
    // Half transparent over the ball.
    auto* veil = shape("veil", engine::SpriteShape::Rect, {-1, 1.5f}, Color(1, 1, 1, 0.5f));
    veil->size = {3, 0.8f};
    // Drawn after the shapes left at the default order, so the blend has the ball beneath it.
    veil->sortingOrder = 1;

    auto* img = Make("image");
    img->transform().SetPosition({-5, -2.5f});
    img->transform().SetLocalFlip(true);  // red half on the right
    auto* is = img->AddComponent<engine::SpriteRenderer>();
    is->sprite = "Sprites/arrow";
    // 20x10 pixels at 10 a unit make an object of 2x1 units.
    is->pixelsPerUnit = 10;

    auto* beam = Make("beam")->AddComponent<engine::LineRenderer>();
    beam->SetPositions({{-2, -1}, {0, -3}, {2, -1}, {4, -3}});
    // One width for each of the four positions, so the line is thin at both ends and thick in the
    // middle.
    beam->SetWidths({0.1f, 0.4f, 0.4f, 0.1f});
    beam->startColor = Color(1, 1, 1);
    beam->endColor = Color(1, 0.3f, 0.9f);

    auto* title = Make("title")->AddComponent<engine::TextLabel>();
    // Position and font size are then logical pixels, so x 960 is the middle of the screen. The
    // damage label stays in the world, where a font size of 1 is one unit.
    title->screenSpace = true;
    title->gameObject()->transform().SetPosition({960, 980});
    title->text = "RUSHFIRE 1.1";
    title->fontSize = 96;
    title->bold = true;
    title->outlineWidth = 4;
    auto* damage = Make("damage")->AddComponent<engine::TextLabel>();
    damage->gameObject()->transform().SetPosition({6, -3});
    damage->text = "125";
    damage->fontSize = 1;
    damage->color = Color(1, 0.9f, 0.2f);

    Frames(1);
    engine::Image shot = Grab(*r);
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 270);
    std::string why;
    // A pixel may be off by 24 a channel, and 1% of the pixels, 1296 of 129600, may be off by
    // more. This absorbs small differences in edges and text.
    EXPECT_TRUE(engine::MatchesReference(shot, kFixtures + "/fixed_scene.png", 24, 0.01, &why)) << why;

    // Spot checks that stand without the reference: background, and the flipped image
    // (the object at (-5, -2.5) is 2x1 units; its left quarter is now white, its right red).
    Color32 bg = At(shot, 2, 2);
    // 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5, rounded up.
    EXPECT_NEAR(bg.r, 26, 2);
    EXPECT_NEAR(bg.b, 77, 2);
    // Camera size 5 shows 10 units over 270 rows, so 27 pixels a unit.
    const float ppu = 270.0f / 10;
    // The world's y -2.5 is added because rows run downwards, giving (105, 202). The image is 54
    // pixels wide, so 12 to either side falls well within each half.
    int cx = static_cast<int>(240 + -5 * ppu), cy = static_cast<int>(135 + 2.5f * ppu);
    EXPECT_EQ(At(shot, cx - 12, cy), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(shot, cx + 12, cy), (Color32{255, 0, 0, 255}));
}

TEST_F(OffscreenTest, ASurfaceOfAnotherShapeGetsBlackBars) {
    auto r = engine::SdlRenderer::CreateOffscreen(400, 300);
    ASSERT_NE(r, nullptr);
    r->BeginFrame(Color(0, 1, 0));
    r->FillRect({0, 0, 1920, 1080}, Color(0, 1, 0));
    r->EndFrame();
    engine::Image img = Grab(*r);
    // 400x225 of picture from y 37.5 down.
    EXPECT_EQ(At(img, 200, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 200, 290), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 200, 150), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(img, 1, 40), (Color32{0, 255, 0, 255}));
}

TEST_F(OffscreenTest, ImagesResolveThroughTheAssetsFolderAndMissingOnesLogOnce) {
    auto r = engine::SdlRenderer::CreateOffscreen(192, 108);
    ASSERT_NE(r, nullptr);
    WriteArrowImage();
    // The name carries no extension; the loader has to find arrow.png from it.
    engine::TextureId t = r->LoadTexture("Sprites/arrow");
    ASSERT_TRUE(t);
    EXPECT_EQ(r->TextureSize(t), Vector2(20, 10));
    EXPECT_EQ(r->LoadTexture("Sprites/arrow").id, t.id) << "loaded once";

    engine::LogCapture log;
    EXPECT_FALSE(r->LoadTexture("Sprites/none"));
    EXPECT_FALSE(r->LoadTexture("Sprites/none"));
    int missing = 0;
    // Adds one for each log entry that names the image, so two failed loads must leave a single
    // entry.
    for (const auto& e : log.Entries()) missing += e.text.find("Sprites/none") != std::string::npos;
    EXPECT_EQ(missing, 1);
    // A path out of the assets folder is refused, not opened.
    EXPECT_FALSE(r->LoadTexture("../../etc/passwd"));
}

TEST_F(OffscreenTest, TextIsMeasuredInLogicalPixelsAndCached) {
    auto r = engine::SdlRenderer::CreateOffscreen(960, 540);
    ASSERT_NE(r, nullptr);
    Vector2 small = r->MeasureText("COINS 1,250", 40);
    Vector2 big = r->MeasureText("COINS 1,250", 80);
    EXPECT_GT(small.x, 100);
    // Twice the font size should give about twice the width; the margin allows for glyph widths
    // being rounded to whole pixels.
    EXPECT_NEAR(big.x / small.x, 2, 0.1);
    EXPECT_GT(r->MeasureTextStyled("COINS", 40, engine::FontStyle::Bold).x, r->MeasureText("COINS", 40).x);
    r->BeginFrame(Color::Black());
    for (int i = 0; i < 3; ++i) r->DrawText("COINS", {0, 0}, 40, Color::White());
    r->DrawText("GEMS", {0, 0}, 40, Color::White());
    r->EndFrame();
    // One entry for the three equal draws and one for GEMS. The texts measured above are not
    // counted, so measuring does not fill this cache.
    EXPECT_EQ(r->CachedTextCount(), 2u);
}

// A number that changes every frame keeps pictures of its recent values only, while a text drawn
// every frame stays cached.
TEST_F(OffscreenTest, TextsNotDrawnForHalfASecondLeaveTheCache) {
    auto r = engine::SdlRenderer::CreateOffscreen(320, 180);
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 300; ++i) {
        r->BeginFrame(Color::Black());
        r->DrawText("SCORE", {0, 0}, 40, Color::White());
        // Both the text and its size, 40 to 89, change from frame to frame, so no number drawn
        // here can reuse an earlier picture.
        r->DrawText(std::to_string(i), {0, 60}, 40 + i % 50, Color::White());
        r->EndFrame();
    }
    EXPECT_GE(r->CachedTextCount(), 2u);
    // Half a second at 60 frames is 30 numbers; with SCORE that makes 31, just within the bound.
    // Without eviction there would be 301.
    EXPECT_LE(r->CachedTextCount(), 32u);
    EXPECT_GT(r->MeasureText("SCORE", 40).x, 0);
}

TEST_F(OffscreenTest, ScreenshotRequestWritesTheChosenFrame) {
    auto r = engine::SdlRenderer::CreateOffscreen(320, 180);
    ASSERT_NE(r, nullptr);
    engine::RenderSystem::Install(*r);
    auto* cam = MakeCamera();
    std::filesystem::create_directory(tmp / "shots");
    auto path = (tmp / "shots" / "frame3.png").string();
    // Frames are counted from this call, so two frames leave no file and the third writes it.
    engine::ScreenshotRequest::Set(path, 3);
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    cam->backgroundColor = Color(1, 0, 0);  // frame 3 is red
    Frames(1);
    // The fourth frame is blue, so a red picture proves that exactly the third was taken, neither
    // one early nor one late.
    cam->backgroundColor = Color(0, 0, 1);
    Frames(1);
    ASSERT_TRUE(engine::ScreenshotRequest::Taken());
    EXPECT_FALSE(engine::ScreenshotRequest::Pending());
    engine::Image shot;
    ASSERT_TRUE(engine::LoadPng(path, shot));
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(At(shot, 160, 90), (Color32{255, 0, 0, 255}));

    // With no frame given, the shot is taken when the program ends.
    auto atQuit = (tmp / "last.png").string();
    // Running frames does not write the file; Flush stands for the end of the program here.
    engine::ScreenshotRequest::Set(atQuit);
    Frames(5);
    EXPECT_FALSE(std::filesystem::exists(atQuit));
    engine::ScreenshotRequest::Flush();
    EXPECT_TRUE(std::filesystem::exists(atQuit));

    // A frame the run never reaches gives no picture, not the last frame in its place.
    auto late = (tmp / "late.png").string();
    engine::ScreenshotRequest::Set(late, 99);
    Frames(2);
    engine::ScreenshotRequest::Flush();
    // Taken was true after the first request, so false here also shows that an old success does
    // not carry over to a new request.
    EXPECT_FALSE(engine::ScreenshotRequest::Taken());
    EXPECT_FALSE(std::filesystem::exists(late));

    // A folder that is not there is not made: no picture, and no success.
    engine::ScreenshotRequest::Set((tmp / "nowhere" / "shot.png").string());
    Frames(1);
    engine::ScreenshotRequest::Flush();
    EXPECT_FALSE(engine::ScreenshotRequest::Taken());
    EXPECT_FALSE(std::filesystem::exists(tmp / "nowhere"));
    // The request is held outside the fixture, so it is dropped here to keep it from reaching the
    // frames of a later test.
    engine::ScreenshotRequest::Clear();
}

TEST(ImageCompareTest, ToleranceAndRatioDecideAMatch) {
    engine::Image a;
    a.width = 10;
    a.height = 10;
    // 10 * 10 pixels of 4 bytes are 400. Offsets 0 and 4 changed below are the first channel of
    // the first two pixels.
    a.rgba.assign(400, 100);
    engine::Image b = a;
    b.rgba[0] = 110;  // one pixel off by 10
    b.rgba[4] = 200;  // one pixel off by 100
    auto d = engine::CompareImages(a, b, 20);
    EXPECT_TRUE(d.sameSize);
    // With a tolerance of 20 the pixel that is off by 10 passes, leaving 1 of 100, a ratio of
    // 0.01. At 5 both count.
    EXPECT_EQ(d.differingPixels, 1);
    EXPECT_DOUBLE_EQ(d.differingRatio, 0.01);
    EXPECT_EQ(d.maxChannelDelta, 100);
    EXPECT_EQ(engine::CompareImages(a, b, 5).differingPixels, 2);
    engine::Image c = a;
    // 20x5 needs the same 400 bytes, so the sizes have to be compared by width and height and not
    // by buffer length.
    c.width = 20;
    c.height = 5;
    EXPECT_FALSE(engine::CompareImages(a, c, 255).sameSize);
}

}  // namespace

namespace {

TEST_F(OffscreenTest, DisplayPicksTheRendererTheRunNeeds) {
    {
        // Lives in its own block so that the display is destroyed before the check that follows
        // it.
        auto plain = engine::Display::Open({.headless = true});
        EXPECT_TRUE(plain->headless());
        EXPECT_NE(dynamic_cast<engine::NullRenderer*>(&plain->renderer()), nullptr);
        // Opening a display also installs the render system, drawing to the display's own
        // renderer.
        EXPECT_EQ(&engine::RenderSystem::Instance()->renderer(), &plain->renderer());
    }
    EXPECT_EQ(engine::RenderSystem::Instance(), nullptr) << "closing the display uninstalls drawing";

    auto pictures =
        engine::Display::Open({.headless = true, .pictures = true, .offscreenWidth = 192, .offscreenHeight = 108});
    MakeCamera()->backgroundColor = Color(0, 0, 1);
    // Kept for a picture only: frames go by undrawn, and the frame a picture is taken of is drawn.
    EXPECT_FALSE(pictures->renderer().ShowsPicture());
    Frames(1);
    // (96, 54) is the middle of the 192x108 surface; it would be blue had the camera's background
    // been drawn.
    EXPECT_NE(At(Grab(pictures->renderer()), 96, 54), (Color32{0, 0, 255, 255}))
        << "a frame with no picture due is not drawn";
    // Called directly, this draws although no picture was requested.
    engine::RenderSystem::Instance()->DrawFrame();
    engine::Image img = Grab(pictures->renderer());
    EXPECT_EQ(img.width, 192);
    EXPECT_EQ(At(img, 96, 54), (Color32{0, 0, 255, 255}));
}

}  // namespace
