// Frames per second of a headless run of stage 1.1, the built-in player running and firing all
// the way (the soldier's steps, physics, projectiles, animation and the camera; no drawing).
#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "bot/StageRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

void BM_Stage11BotFiring(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    app::EngineOptions options;
    options.headless = true;
    options.assets = RUSHFIRE_ASSETS_DIR;
    if (!app::EngineSetup::Start(options)) {
        state.SkipWithError("engine set-up failed");
        return;
    }
    int64_t frames = 0;
    int shots = 0;
    for (auto _ : state) {
        game::StageRunSettings s;
        s.stage = "1.1";
        s.bot = true;
        s.botFires = true;
        s.seed = 1;
        game::StageRunResult r = game::StageRunner::Run(s, nullptr);
        if (!r.built) {
            state.SkipWithError("stage 1.1 could not be set up");
            break;
        }
        frames += r.frames;
        shots += r.shots;
        engine::SceneManager::Shutdown();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames/run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["shots/run"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    app::EngineSetup::Stop();
}
BENCHMARK(BM_Stage11BotFiring)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
