// Stage 1.1: loading its map into a scene, and headless frames of the GamePlay scene on it
// (physics, camera, zones; the scene runs without a soldier).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "foundation/StaticValue.h"
#include "gameplay/GamePlayScene.h"
#include "level/MapLoader.h"
#include "level/MapUtils.h"

namespace {

void Fresh() {
    engine::Runtime::Reset();
    engine::PhysicsSystem::Install();
    engine::Resources::SetRoot(RUSHFIRE_ASSETS_DIR);
    game::StaticValue::Init();
}

void BM_LoadStage11Map(benchmark::State& state) {
    Fresh();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::PhysicsSystem::Install();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::MapLoader::Load(game::MapUtils::GetMapPrefab("1.1")));
    }
}
BENCHMARK(BM_LoadStage11Map)->Unit(benchmark::kMillisecond);

void BM_Stage11Frame(benchmark::State& state) {
    Fresh();
    game::RunGamePlaySmoke("1.1", 1);
    for (auto _ : state) engine::Runtime::Step(engine::Time::kDefaultFrameTime);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stage11Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
