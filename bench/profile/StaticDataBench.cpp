// Start-up cost of the static tables on the real assets: every table from a cold resource
// cache, and the statistics assets a weapon screen reads.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "profile/static/StaticDataLoader.h"
#include "profile/static/StatsAssets.h"

namespace {

void BM_LoadAllStaticTables(benchmark::State& state) {
    engine::Resources::SetRoot(RUSHFIRE_ASSETS_DIR);
    for (auto _ : state) {
        engine::Resources::ClearCache();
        game::GameData data;
        bool ok = game::StaticDataLoader::LoadStaticData(data);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("static data did not load");
    }
}
BENCHMARK(BM_LoadAllStaticTables)->Unit(benchmark::kMillisecond);

// Battle power of every gun at every level from cold asset caches: what the weapon list costs.
void BM_BattlePowerEveryGunLevel(benchmark::State& state) {
    engine::Resources::SetRoot(RUSHFIRE_ASSETS_DIR);
    game::GameData data;
    game::StaticDataLoader::LoadStaticData(data);
    for (auto _ : state) {
        engine::Resources::ClearCache();
        game::StatsAssets::ClearCache();
        float total = 0;
        for (const auto& [id, gun] : *data.staticGunData)
            for (int level = 1; level <= static_cast<int>(gun.upgradeInfo.size()); ++level)
                total += data.staticGunData->GetBattlePower(id, level);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BattlePowerEveryGunLevel)->Unit(benchmark::kMillisecond);

// A cached asset, as a unit renewal asks for it.
void BM_CachedStatsAsset(benchmark::State& state) {
    engine::Resources::SetRoot(RUSHFIRE_ASSETS_DIR);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            game::StatsAssets::Load<game::SO_BaseUnitStats>("Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv5"));
}
BENCHMARK(BM_CachedStatsAsset);

}  // namespace
