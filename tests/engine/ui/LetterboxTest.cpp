// Screens in windows of any size: the layout keeps its place inside the 16:9 letterbox, and a
// finger at a button's window position reaches that button, after the window was resized too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/EngineSandbox.h"

namespace engine::ui {
namespace {

struct WindowSize {
    int w, h;
};
// Exact, wider than 16:9 (bars left and right), taller (bars above and below), small.
const WindowSize kSizes[] = {{1920, 1080}, {1280, 720}, {2560, 1080}, {1000, 1000}, {800, 1200}, {640, 360}};

class UiLetterbox : public engine::test::SandboxTest {
protected:
    UiCanvas* canvas = nullptr;
    std::vector<std::string> clicks;
    void SetUp() override {
        SandboxTest::SetUp();
        canvas = SceneManager::ActiveScene().CreateGameObject("Screen")->AddComponent<UiCanvas>();
        // A red top-left quarter, a green bottom-right button, as authored screens place them.
        auto* quarter = canvas->root().Add<Panel>("Quarter");
        quarter->SetAnchors({0, 0}, {0.5f, 0.5f});
        quarter->sizeDelta = {0, 0};
        quarter->color = {1, 0, 0, 1};
        auto* ok = canvas->root().Add<Button>("Ok");
        ok->SetAnchors({1, 1}, {1, 1});
        ok->pivot = {1, 1};
        ok->anchoredPosition = {-40, -40};
        ok->sizeDelta = {300, 120};
        ok->color = {0, 1, 0, 1};
        ok->onClick = [this] { clicks.push_back("Ok"); };
    }
    // A finger event at window pixel `p` of a w x h window.
    static void Finger(Uint32 type, Vector2 p, WindowSize size) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 5;
        e.tfinger.x = p.x / size.w;
        e.tfinger.y = p.y / size.h;
        SdlInput::HandleSdlEvent(e);
    }
    static void Resize(WindowSize size) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = size.w;
        e.window.data2 = size.h;
        SdlInput::HandleSdlEvent(e);
    }
    // The frame's pointers to the canvases, as the program's pointer bridge hands them over.
    static void RoutePointers() {
        for (const Pointer& p : Input::Pointers()) {
            if (p.id == Pointer::kMouseId) continue;
            if (p.down) UiCanvas::RoutePointerDown(p.position, static_cast<int>(p.id));
            if (p.up) UiCanvas::RoutePointerUp(p.position, static_cast<int>(p.id));
        }
    }
    void Tap(Vector2 windowPixel, WindowSize size) {
        Finger(SDL_FINGERDOWN, windowPixel, size);
        Runtime::StepFrames(1);
        RoutePointers();
        Finger(SDL_FINGERUP, windowPixel, size);
        Runtime::StepFrames(1);
        RoutePointers();
    }
};

TEST_F(UiLetterbox, AFingerReachesTheButtonUnderItInAnyWindowAndNothingInTheBars) {
    // The program's mapping: the window's current letterbox, asked at each event.
    WindowSize current{1920, 1080};
    SdlInput::SetScreenToLogical([&](Vector2 px) { return Letterbox::Fit(current.w, current.h).WindowToLogical(px); });
    const Rect ok = canvas->Find("Ok")->WorldRect();
    EXPECT_FLOAT_EQ(ok.x, 1920 - 40 - 300);
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        current = size;
        Resize(size);
        Letterbox box = Letterbox::Fit(size.w, size.h);
        clicks.clear();
        // Near the button's corners (inside), at its centre, then just outside it.
        const Vector2 inside[] = {
            {ok.x + 4, ok.y + 4}, {ok.x + ok.w / 2, ok.y + ok.h / 2}, {ok.x + ok.w - 4, ok.y + ok.h - 4}};
        for (Vector2 logical : inside) Tap(box.LogicalToWindow(logical), size);
        EXPECT_EQ(clicks.size(), 3u);
        Tap(box.LogicalToWindow({ok.x - 8, ok.y + ok.h / 2}), size);
        EXPECT_EQ(clicks.size(), 3u);
        // A finger on a bar lands outside the logical screen.
        if (box.viewport.x >= 2 || box.viewport.y >= 2) {
            Vector2 bar = box.viewport.x >= 2 ? Vector2{box.viewport.x / 2, box.viewport.y + box.viewport.h - 20}
                                              : Vector2{box.viewport.x + box.viewport.w - 20, box.viewport.y / 2};
            Finger(SDL_FINGERDOWN, bar, size);
            Runtime::StepFrames(1);
            Vector2 at{};
            for (const Pointer& p : Input::Pointers())
                if (p.id == 5) at = p.position;
            EXPECT_TRUE(at.x < 0 || at.y < 0) << at.x << "," << at.y;
            Finger(SDL_FINGERUP, bar, size);
            Runtime::StepFrames(1);
        }
    }
}

// The picture at a few output sizes: the quarter and the button stay where the layout put
// them, inside the letterbox, with black bars around.
TEST_F(UiLetterbox, TheLayoutKeepsItsPlaceInsideTheLetterboxAtEveryOutputSize) {
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        auto r = SdlRenderer::CreateOffscreen(size.w, size.h);
        ASSERT_NE(r, nullptr);
        r->BeginFrame(Color(0, 0, 1));
        canvas->DrawTo(*r);
        r->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(r->ReadPixels(rgba, w, h));
        ASSERT_EQ(w, size.w);
        ASSERT_EQ(h, size.h);
        auto at = [&](Vector2 logical) {
            Vector2 p = Letterbox::Fit(w, h).LogicalToWindow(logical);
            const uint8_t* px = &rgba[(static_cast<int>(p.y) * w + static_cast<int>(p.x)) * 4];
            return std::vector<int>{px[0], px[1], px[2]};
        };
        EXPECT_EQ(at({480, 270}), (std::vector<int>{255, 0, 0}));                // the quarter
        EXPECT_EQ(at({1500, 270}), (std::vector<int>{0, 0, 255}));               // the clear colour
        EXPECT_EQ(at({1920 - 190, 1080 - 100}), (std::vector<int>{0, 255, 0}));  // the button
        EXPECT_EQ(at({1920 - 30, 1080 - 30}), (std::vector<int>{0, 0, 255}));    // its margin
        Letterbox box = Letterbox::Fit(w, h);
        if (box.viewport.x >= 2) {
            EXPECT_EQ(at({-box.viewport.x / box.scale / 2, 540}), (std::vector<int>{0, 0, 0}));
        }
        if (box.viewport.y >= 2) {
            EXPECT_EQ(at({960, -box.viewport.y / box.scale / 2}), (std::vector<int>{0, 0, 0}));
        }
    }
}

// A real window (SDL's dummy driver) made smaller and then wider keeps drawing the whole
// screen inside its letterbox.
TEST_F(UiLetterbox, AResizedWindowDrawsTheScreenInItsNewLetterbox) {
    auto r = SdlRenderer::CreateWindowed({"resize", 1280, 720, false, false});
    if (!r) GTEST_SKIP() << "no SDL video driver here";
    SdlPlatform platform(*r);
    for (const WindowSize& size : {WindowSize{1000, 1000}, WindowSize{1600, 600}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_SetWindowSize(r->window(), size.w, size.h);
        platform.PumpEvents();
        r->BeginFrame(Color(0, 0, 1));
        canvas->DrawTo(*r);
        r->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(r->ReadPixels(rgba, w, h));
        if (w != size.w || h != size.h) GTEST_SKIP() << "this video driver does not resize windows";
        Letterbox box = Letterbox::Fit(w, h);
        auto at = [&](Vector2 logical) {
            Vector2 p = box.LogicalToWindow(logical);
            const uint8_t* px = &rgba[(static_cast<int>(p.y) * w + static_cast<int>(p.x)) * 4];
            return std::vector<int>{px[0], px[1], px[2]};
        };
        EXPECT_EQ(at({480, 270}), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(at({1920 - 190, 1080 - 100}), (std::vector<int>{0, 255, 0}));
        EXPECT_EQ(at({1500, 270}), (std::vector<int>{0, 0, 255}));
        platform.Present();
    }
}

}  // namespace
}  // namespace engine::ui
