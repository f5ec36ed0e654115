// Frame cost of drawing: collecting and sorting many drawables (null renderer), and a busy
// frame drawn by the software renderer (shapes, lines, particles, cached text).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {

// Fills the active scene, which each caller empties first with Runtime::Reset. Sprites form a grid
// 40 wide, 0.4 apart in x from -8 and 0.2 apart in y from -4: sprite 85 is column 5, row 2, at
// (-6, -3.6).
void BuildScene(int sprites) {
    auto& scene = engine::SceneManager::ActiveScene();
    auto* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < sprites; ++i) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        auto* g = scene.CreateGameObject("s" + std::to_string(i));
#pragma GCC diagnostic pop
        g->transform().SetPosition({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.2f - 4});
        // The product is taken before the remainder, so sprite 52 gets 364 % 360 = 4 degrees. 7
        // and 360 share no factor, so angles repeat only after 360 sprites.
        g->transform().SetLocalRotation(static_cast<float>(i * 7 % 360));
        auto* s = g->AddComponent<engine::SpriteRenderer>();
        s->shape = i % 3 == 0 ? engine::SpriteShape::Circle : engine::SpriteShape::Rect;
        s->size = {0.3f, 0.2f};
        s->radius = 0.15f;
        // Orders cycle 0 to 4 in creation order, so sprite 5 (order 0) follows sprite 4 (order 4)
        // and the list does not start out sorted.
        s->sortingOrder = i % 5;
        s->color = engine::Color(0.2f + (i % 7) * 0.1f, 0.5f, 0.8f, 1);
    }
}

void BM_SortAndDrawNull(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::NullRenderer renderer;
    auto& rs = engine::RenderSystem::Install(renderer);
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) rs.DrawFrame();
    // Counts sprites, not frames, so the reported rate compares across the two scene sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::RenderSystem::Uninstall();
    engine::Runtime::Reset();
}
BENCHMARK(BM_SortAndDrawNull)->Arg(500)->Arg(5000);

void BM_SoftwareFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    auto renderer = engine::SdlRenderer::CreateOffscreen(960, 540);
    // Checked before anything is installed, so the early return has no render system to undo.
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto& rs = engine::RenderSystem::Install(*renderer);
    BuildScene(400);
    auto& scene = engine::SceneManager::ActiveScene();
    auto* line = scene.CreateGameObject("bolt")->AddComponent<engine::LineRenderer>();
    std::vector<engine::Vector2> pts;
    // A zigzag of 63 segments from x = -8 to 7.75, with y alternating between 0 and 0.3.
    for (int i = 0; i < 64; ++i) pts.push_back({-8 + i * 0.25f, (i % 2) * 0.3f});
    line->SetPositions(pts);
    auto* fx = scene.CreateGameObject("fx")->AddComponent<engine::ParticleSystem>();
    // Emitted once, before timing; the loop draws without calling Runtime::Step.
    fx->Emit(200);
    for (int i = 0; i < 20; ++i) {
        auto* t = scene.CreateGameObject("t")->AddComponent<engine::TextLabel>();
        t->text = std::to_string(i * 125);
        t->gameObject()->transform().SetPosition({-6 + i * 0.6f, 3});
    }
    for (auto _ : state) rs.DrawFrame();
    // Uninstalled while the renderer is still alive, since it is destroyed when this function
    // returns.
    engine::RenderSystem::Uninstall();
    engine::Runtime::Reset();
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
