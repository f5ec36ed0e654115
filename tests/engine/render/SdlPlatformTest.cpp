// The windowed platform on SDL's dummy video driver: events reach the handlers, closing quits.
#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"

namespace {

TEST(SdlPlatformTest, HandlersSeeEveryEventAndCloseQuits) {
    auto renderer = engine::SdlRenderer::CreateWindowed({"test", 320, 180, false, false});
    // Without a usable video driver no renderer is created; that says nothing about the code under
    // test, so the test is skipped and not failed.
    if (!renderer) GTEST_SKIP() << "no SDL video driver here";
    ASSERT_TRUE(renderer->HasWindow());
    engine::SdlPlatform platform(*renderer);
    std::vector<Uint32> seen;
    // The handler writes to seen by reference, so seen has to live until the handler is removed;
    // the id is what removes it.
    int id = platform.AddEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    EXPECT_TRUE(platform.PumpEvents());
    // Searched for and not expected at a fixed place, since opening the window may have queued
    // events of its own.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_KEYDOWN}), seen.end());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform.PumpEvents());
    // The handlers are given the quit event as well, even though PumpEvents reports the end by
    // returning false.
    EXPECT_EQ(seen.back(), Uint32{SDL_QUIT});

    platform.RemoveEventHandler(id);
    seen.clear();
    // SDL copies the event into its queue, so the same key can be pushed again.
    SDL_PushEvent(&key);
    platform.PumpEvents();
    EXPECT_TRUE(seen.empty());

    // A window of any size still draws the logical screen, and presenting is harmless.
    renderer->BeginFrame(engine::Color::Black());
    // The coordinates are those of the logical 1920 by 1080 screen, although the window was made
    // 320 by 180.
    renderer->FillRect({0, 0, 1920, 1080}, engine::Color::White());
    renderer->EndFrame();
    platform.Present();
}

// F11 (or Alt+Enter) covers the display and the second press gives the window back its size.
TEST(SdlPlatformTest, FullscreenKeyCoversTheDisplayAndTheSecondPressRestoresTheWindow) {
    auto renderer = engine::SdlRenderer::CreateWindowed({"test", 320, 180, false, false});
    if (!renderer) GTEST_SKIP() << "no SDL video driver here";
    engine::SdlPlatform platform(*renderer);
    SDL_Window* window = renderer->window();
    int w0 = 0, h0 = 0;
    // The size is read back and not assumed to be 320 by 180, because the restored window is
    // compared with what it really had.
    SDL_GetWindowSize(window, &w0, &h0);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // Goes through SDL's queue like a real key press and pumps at once, so the window has already
    // changed when this returns.
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        platform.PumpEvents();
    };
    struct Step {
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
    } steps[] = {{SDLK_F11, 0, true}, {SDLK_F11, 0, false}, {SDLK_RETURN, KMOD_LALT, true}, {SDLK_RETURN, KMOD_LALT, false}};
    // The steps build on each other: each press toggles the state the one before left behind, so
    // their order matters.
    for (const Step& s : steps) {
        press(s.key, s.mod);
        EXPECT_EQ(renderer->IsFullscreen(), s.fullscreen);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, s.fullscreen ? display.w : w0);
        EXPECT_EQ(h, s.fullscreen ? display.h : h0);
    }
    press(SDLK_RETURN, 0);  // Enter alone is the game's
    EXPECT_FALSE(renderer->IsFullscreen());
}

}  // namespace

namespace {

// The name has to be matched with care: "LLVM" occurs in the llvmpipe name but also in that of a
// real GPU, so it cannot decide the matter alone.
TEST(SdlRendererChoiceTest, SoftwareGlDevicesAreToldFromGpus) {
    struct Case {
        const char* device;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSoftwareGlDevice(c.device), c.software) << c.device;
}

// Upright rectangles are filled as rectangles; anything turned, or not four-cornered, stays a
// polygon.
TEST(SdlRendererChoiceTest, OnlyUprightFourCornerOutlinesAreRectangles) {
    using V = engine::Vector2;
    struct Case {
        const char* name;
        std::vector<V> points;
        // Empty when the outline has to stay a polygon.
        std::optional<engine::Rect> rect;
    } cases[] = {
        {"clockwise from the top left", {{10, 20}, {50, 20}, {50, 80}, {10, 80}}, engine::Rect{10, 20, 40, 60}},
        {"starting with a vertical edge", {{50, 80}, {50, 20}, {10, 20}, {10, 80}}, engine::Rect{10, 20, 40, 60}},
        {"off by a rounding error", {{10, 20}, {50, 20.0004f}, {50, 80}, {10.0003f, 80}}, engine::Rect{10, 20, 40, 60}},
        {"turned a little", {{10, 20}, {50, 21}, {49, 81}, {9, 80}}, std::nullopt},
        {"a diamond", {{30, 0}, {60, 30}, {30, 60}, {0, 30}}, std::nullopt},
        {"corners out of order", {{10, 20}, {50, 80}, {50, 20}, {10, 80}}, std::nullopt},
        {"a triangle", {{0, 0}, {10, 0}, {10, 10}}, std::nullopt},
        {"five corners", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}}, std::nullopt},
    };
    // The first two rows give the same rectangle from different starting corners and directions.
    // The out-of-order row uses those very corners, but its first edge is a diagonal, so checking
    // the bounding box alone would not do.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::Rect> got = engine::UprightRect(c.points);
        // Either both hold a rectangle or neither does; the comparisons after the continue rely on
        // that when they read c.rect.
        ASSERT_EQ(got.has_value(), c.rect.has_value());
        if (!got) continue;
        // The tolerance is wider than the 0.0004 by which the rounding row is off, so either the
        // exact or the slightly shifted corner passes.
        EXPECT_NEAR(got->x, c.rect->x, 1e-3f);
        EXPECT_NEAR(got->y, c.rect->y, 1e-3f);
        EXPECT_NEAR(got->w, c.rect->w, 1e-3f);
        EXPECT_NEAR(got->h, c.rect->h, 1e-3f);
    }
}

// A display with no GPU renderer gets SDL's software renderer; its vertical sync switch is
// taken (the frame loop caps the frames) and Present does not wait.
TEST(SdlRendererChoiceTest, WindowWithoutAGpuDrawsInSoftwareAndTheLoopCapsItsFrames) {
    auto renderer = engine::SdlRenderer::CreateWindowed({"test", 320, 180, false, true});
    if (!renderer) GTEST_SKIP() << "no SDL video driver here";
    // With a GPU the expectations below need not hold, so there the test has nothing to check.
    if (renderer->Backend() != "software") GTEST_SKIP() << "this display has a GPU: " << renderer->Backend();
    engine::SdlPlatform platform(*renderer);
    EXPECT_FALSE(platform.PresentWaits());
    EXPECT_TRUE(renderer->SetVSync(false));
    EXPECT_TRUE(renderer->SetVSync(true));
    // Switching vertical sync on is accepted but must not make the platform claim that Present
    // waits; a frame loop believing that would run uncapped.
    EXPECT_FALSE(platform.PresentWaits());
    // A plausible range and not one value, since the display is unknown: from 2 ms to about 41.7
    // ms, with 60 Hz at 16.7 ms.
    EXPECT_GT(platform.RefreshInterval(), 1.0 / 500);
    EXPECT_LE(platform.RefreshInterval(), 1.0 / 24);
}

}  // namespace

namespace {

// Minimising or hiding the window pauses the application once, and any sign that it is on
// screen again resumes it once.
TEST(SdlPlatformTest, MinimisedOrHiddenWindowIsNotVisibleAndPausesTheApplication) {
    auto renderer = engine::SdlRenderer::CreateWindowed({"test", 320, 180, false, false});
    if (!renderer) GTEST_SKIP() << "no SDL video driver here";
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        bool visible;
        // The calls expected from the listener, in order: true for a pause, false for a resume.
        std::vector<bool> pauses;
    } cases[] = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, false, {true}},
        {"minimised twice", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED}, false, {true}},
        {"restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true, {true, false}},
        {"maximised from the taskbar", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, true, {true, false}},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, false, {true}},
        {"hidden and minimised, then restored only",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         false,
         {true}},
        {"hidden and minimised, then shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN},
         true, {true, false}},
        {"minimised, then redrawn", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED}, true, {true, false}},
        {"restored without being minimised", {SDL_WINDOWEVENT_RESTORED}, true, {}},
    };
    // The listener outlives the test (the application keeps it), so what it fills does too.
    static std::vector<bool> pauses;
    // The listener is added once per process. If the test is repeated, a second one would record
    // every pause twice.
    static bool listening = false;
    if (!listening) engine::Application::AddPauseListener([](bool paused) { pauses.push_back(paused); });
    listening = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new platform for each case, so that hidden or minimised does not carry over. Both
        // states count separately: restoring ends minimised but not hidden, whereas shown ends
        // both.
        engine::SdlPlatform platform(*renderer);
        // Emptied after the platform is made, so the list holds just what this case's events
        // cause.
        pauses.clear();
        for (Uint8 ev : c.events) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = ev;
            // Handed over directly and not through the queue, which keeps the window's own events
            // out of the case. The result stays true because none of these events asks to quit.
            EXPECT_TRUE(platform.HandleEvent(e));
        }
        EXPECT_EQ(platform.Visible(), c.visible);
        // The whole sequence is compared, so a repeated notification fails too: minimising twice
        // must give one true, and a restore with nothing to undo must give no call.
        EXPECT_EQ(pauses, c.pauses);
    }
}

}  // namespace
