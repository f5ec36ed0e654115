// Physics cost of a busy fight: many bodies resting on ground, triggers sweeping through them,
// and the casts units make every frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

void BuildField(int bodies, int bullets) {
    engine::Runtime::Reset();
    engine::PhysicsSystem::Install();
    auto& scene = engine::SceneManager::ActiveScene();
    auto* ground = scene.CreateGameObject("ground");
    ground->transform().SetPosition({0, -1});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({400, 2});
    for (int i = 0; i < bodies; ++i) {
        auto* g = scene.CreateGameObject("unit");
        g->transform().SetPosition(
            {-150.0f + 3.0f * static_cast<float>(i % 100), 1.0f + 2.0f * static_cast<float>(i / 100)});
        g->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 1.8f});
    }
    for (int i = 0; i < bullets; ++i) {
        auto* b = scene.CreateGameObject("bullet");
        b->transform().SetPosition({-150.0f + 1.5f * static_cast<float>(i), 1.0f});
        auto* rb = b->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetVelocity({20, 0});
        auto* c = b->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetIsTrigger(true);
    }
    engine::Runtime::StepFrames(120);  // let the bodies settle
}

// One frame (about 0.83 physics steps) with the given bodies and kinematic trigger bullets.
void BM_FrameWithBodies(benchmark::State& state) {
    BuildField(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) engine::Runtime::Step(1.0 / 60.0);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithBodies)->Args({100, 0})->Args({100, 50})->Args({300, 100})->Unit(benchmark::kMicrosecond);

// Ground probes and line-of-sight casts: 100 first-hit casts and 100 circle overlaps.
void BM_Queries(benchmark::State& state) {
    BuildField(100, 0);
    engine::Collider2D* buffer[16];
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 100; ++i) {
            float x = -150.0f + 3.0f * static_cast<float>(i);
            if (engine::Physics2D::Raycast({x, 3}, {0, -1}, 5)) ++hits;
            hits += engine::Physics2D::OverlapCircleNonAlloc({x, 1}, 1.5f, buffer, 16);
        }
        benchmark::DoNotOptimize(hits);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

}  // namespace
