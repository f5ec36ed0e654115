// The heaviest frame the waves reach by wave 30: its 47 units released at once on an arena, the
// soldier (who takes no harm) firing at them with shots and effects flying, the wave topped up
// after every frame so that it stays whole. Beside it the physics step alone of the same bodies.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "ArenaSetup.h"
#include "bot/ArenaTrial.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameController.h"
#include "gameplay/survival/SurvivalRules.h"
#include "soldier/Devaz.h"

namespace {

constexpr int kWave = 30;

// The units of the wave that are not alive, released again once no location is busy.
int TopUp(const game::SurvivalWaveData& wave) {
    if (game::ArenaTrial::Releasing()) return 0;
    const int missing = wave.numberUnits - game::ArenaTrial::AliveEnemies();
    if (missing <= 0) return 0;
    std::vector<game::SurvivalEnemy> units(wave.units.begin(), wave.units.begin() + missing);
    return game::ArenaTrial::ReleaseAll(units, wave.minLevelUnit, wave.maxLevelUnit);
}

int ShotsFired() {
    game::GameController* gc = game::GameController::Current();
    const auto* d = gc != nullptr ? dynamic_cast<const game::Devaz*>(gc->Player()) : nullptr;
    return d != nullptr ? d->shotsFired : 0;
}

// Wave 30 at its largest, on the arena, once every unit is out of its location.
std::optional<game::SurvivalWaveData> HeavyWave(benchmark::State& state, int arena) {
    if (!survival_bench::Start(true)) {
        state.SkipWithError("engine or profile set-up failed");
        return std::nullopt;
    }
    game::ArenaTrialSettings s;
    s.arena = arena;
    s.seed = 1;
    s.soldierLevel = 5;
    s.gunLevel = 4;
    s.immortal = true;
    s.waves = 0;
    if (!game::ArenaTrial::Build(s)) {
        state.SkipWithError("arena could not be built");
        return std::nullopt;
    }
    engine::Random rng(7);
    game::SurvivalWaveData wave;
    while (wave.numberUnits < game::SurvivalRules::MaxUnits(kWave))
        wave = game::SurvivalRules::GenerateWave(kWave, game::ArenaTrial::DefaultGroups(), rng);
    game::ArenaTrial::ReleaseAll(wave.units, wave.minLevelUnit, wave.maxLevelUnit);
    // Until every unit is out of its location (ground locations let one out every 0.75 s).
    for (int i = 0; i < 60 * 60 && game::ArenaTrial::Releasing(); ++i) {
        engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        if (i % 60 == 0) TopUp(wave);
    }
    return wave;
}

void BM_HeavyWaveFrame(benchmark::State& state) {
    const int arena = static_cast<int>(state.range(0));
    const std::optional<game::SurvivalWaveData> heavy = HeavyWave(state, arena);
    if (!heavy) return;
    const game::SurvivalWaveData& wave = *heavy;
    double alive = 0;
    int64_t frames = 0, released = 0;
    const int shots = ShotsFired();
    for (auto _ : state) {
        engine::Runtime::Step(engine::Time::kDefaultFrameTime);
        state.PauseTiming();
        alive += game::ArenaTrial::AliveEnemies();
        ++frames;
        released += TopUp(wave);
        state.ResumeTiming();
    }
    const double seconds = static_cast<double>(frames) / 60.0;
    state.counters["alive"] = alive / static_cast<double>(frames);
    // Per second of game time: the soldier's shots and the units killed and released again.
    state.counters["shots/s"] = (ShotsFired() - shots) / seconds;
    state.counters["replaced/s"] = static_cast<double>(released) / seconds;
    engine::SceneManager::Shutdown();
    survival_bench::Stop();
}
BENCHMARK(BM_HeavyWaveFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_HeavyWavePhysicsStep(benchmark::State& state) {
    const int arena = static_cast<int>(state.range(0));
    if (!HeavyWave(state, arena)) return;
    engine::PhysicsWorld& world = engine::SceneManager::ActiveScene().Service<engine::PhysicsWorld>();
    state.counters["alive"] = game::ArenaTrial::AliveEnemies();
    // One frame's physics: the frame's fixed steps (a 60 Hz frame over 0.02 s steps).
    const float step = engine::Time::fixedDeltaTime();
    for (auto _ : state) world.Step(step);
    engine::SceneManager::Shutdown();
    survival_bench::Stop();
}
BENCHMARK(BM_HeavyWavePhysicsStep)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
