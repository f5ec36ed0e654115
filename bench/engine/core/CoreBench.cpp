// Frame cost of the engine core: many live timed sequences, and object churn.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {

class Host : public engine::Component {};

engine::Coroutine Ticker(int* counter) {
    for (;;) {
        co_await engine::Wait(0.05);
        ++*counter;
    }
}

// 10,000 sequences alive at once, spread over 1,000 objects, each waiting on scaled time:
// the cost of one frame of the scheduler (plus the empty passes over the components).
void BM_Frame10000Sequences(benchmark::State& state) {
    engine::Runtime::Reset();
    auto& scene = engine::SceneManager::ActiveScene();
    int counter = 0;
    const int sequences = static_cast<int>(state.range(0));
    for (int i = 0; i < sequences / 10; ++i) {
        auto* host = scene.CreateGameObject("host")->AddComponent<Host>();
        for (int k = 0; k < 10; ++k) host->StartCoroutine(Ticker(&counter));
    }
    for (auto _ : state) engine::Runtime::Step(1.0 / 60.0);
    benchmark::DoNotOptimize(counter);
    state.counters["sequences"] = static_cast<double>(engine::Coroutines::Count());
    engine::Runtime::Reset();
}
BENCHMARK(BM_Frame10000Sequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying an object with a component, as pooled effects would without a pool.
void BM_CreateDestroyObject(benchmark::State& state) {
    engine::Runtime::Reset();
    auto& scene = engine::SceneManager::ActiveScene();
    for (auto _ : state) {
        auto* g = scene.CreateGameObject("fx");
        g->AddComponent<Host>();
        engine::Destroy(g);
        engine::Behaviours::FlushDestroyed();
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_CreateDestroyObject);

}  // namespace
