// Cost of one post on the bus: one event, 20 listeners owned by live scene objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "foundation/EventDispatcher.h"

namespace {

struct Listener : engine::Component {
    int total = 0;
};

void BM_PostEventTo20Listeners(benchmark::State& state) {
    engine::Runtime::Reset();
    auto& bus = game::EventDispatcher::Instance();
    // The bus is shared by the whole process, so listeners left from elsewhere would add to the
    // measured cost.
    bus.ClearAllListener();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 20; ++i) {
        auto* l = engine::SceneManager::ActiveScene().CreateGameObject("listener")->AddComponent<Listener>();
        // The callback holds a raw pointer to its component, so the bus is cleared below before
        // Reset empties the scene.
        bus.RegisterListener<game::EventID::GetComboKill>(l, [l](int combo) { l->total += combo; });
        listeners.push_back(l);
    }
    int combo = 1;
    for (auto _ : state) {
        bus.PostEvent<game::EventID::GetComboKill>(nullptr, combo);
        // Makes the compiler treat the totals as observed after every post, so additions cannot be
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[19]->total);
    bus.ClearAllListener();
    engine::Runtime::Reset();
}
BENCHMARK(BM_PostEventTo20Listeners);

}  // namespace
