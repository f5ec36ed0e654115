// The windowed platform on SDL's dummy video driver: events reach the handlers, closing quits.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"

namespace {

TEST(SdlPlatformTest, HandlersSeeEveryEventAndCloseQuits) {
    auto renderer = engine::SdlRenderer::CreateWindowed({"test", 320, 180, false, false});
    if (!renderer) GTEST_SKIP() << "no SDL video driver here";
    ASSERT_TRUE(renderer->HasWindow());
    engine::SdlPlatform platform(*renderer);
    std::vector<Uint32> seen;
    int id = platform.AddEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    EXPECT_TRUE(platform.PumpEvents());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_KEYDOWN}), seen.end());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform.PumpEvents());
    EXPECT_EQ(seen.back(), Uint32{SDL_QUIT});

    platform.RemoveEventHandler(id);
    seen.clear();
    SDL_PushEvent(&key);
    platform.PumpEvents();
    EXPECT_TRUE(seen.empty());

    // A window of any size still draws the logical screen, and presenting is harmless.
    renderer->BeginFrame(engine::Color::Black());
    renderer->FillRect({0, 0, 1920, 1080}, engine::Color::White());
    renderer->EndFrame();
    platform.Present();
}

}  // namespace
