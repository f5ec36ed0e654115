// Frames with many projectiles in flight: pooled shots taken, moved, expired and stored again,
// and the falloff arithmetic of a blast.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "foundation/StaticValue.h"
#include "units/AttackData.h"
#include "weapons/AreaFalloff.h"
#include "weapons/BaseBullet.h"
#include "weapons/ProjectilePools.h"
#include "weapons/WeaponComponents.h"

namespace {

using namespace game;

// `shots` uzi rounds fired every frame at short range, so the pools turn over constantly.
void BM_BusyFrameOfShots(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::PhysicsSystem::Install();
    StaticValue::Init();
    engine::RegisterRenderComponents();
    RegisterWeaponComponents();
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    engine::GameObject* point = scene.CreateGameObject("release");
    ProjectilePools& pools = scene.Service<ProjectilePools>();
    const int shots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < shots; ++i) {
            if (BaseBullet* b = pools.Take("Bullet/bullet_uzi")) {
                b->maxLifeTime = 0.1f;
                b->Active(MakeAttack(nullptr, 1.0f), point->transform(), 20, nullptr);
            }
        }
        engine::Runtime::Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * shots);
    engine::Runtime::Reset();
}
BENCHMARK(BM_BusyFrameOfShots)->Arg(10)->Arg(50);

void BM_BlastFalloffOverTenVictims(benchmark::State& state) {
    for (auto _ : state) {
        AttackData blast(nullptr, 100, 3);
        for (int i = 0; i < 10; ++i) AreaFalloff::Apply(blast, 0.3f * static_cast<float>(i));
        benchmark::DoNotOptimize(blast.damage);
    }
}
BENCHMARK(BM_BlastFalloffOverTenVictims);

}  // namespace
