// Costs of the stored profile: one record operation (serialise, encrypt, store, flush to
// SQLite), the same inside a batch without the flush, one stored value, and the whole start-up
// load of the profile and every record.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/StaticDataLoader.h"

namespace game {
namespace {

struct BenchProfile {
    BenchProfile() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetRoot(RUSHFIRE_ASSETS_DIR);
        StaticDataLoader::LoadStaticData();
        Open();
    }
    ~BenchProfile() {
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
    }
    void Open() {
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        prefs = engine::Preferences::Open(temp.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
        PlayerDataLoader::LoadPlayerData();
    }
    engine::test::TempFolder temp;
    engine::Preferences prefs;
};

void BM_RecordOperationFlushed(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state) PlayerRecords::Instance().playerResources.ReceiveCoin(1);
    state.counters["json_bytes"] = static_cast<double>(ProfileManager::userProfile().playerResourcesData.data().size());
}
BENCHMARK(BM_RecordOperationFlushed)->Unit(benchmark::kMicrosecond);

void BM_GunRecordOperationFlushed(benchmark::State& state) {
    BenchProfile profile;
    PlayerRecords::Instance().playerGuns.ReceiveNewGun(100);
    int ammo = 0;
    for (auto _ : state) PlayerRecords::Instance().playerGuns.SetGunAmmo(100, ++ammo % 500);
}
BENCHMARK(BM_GunRecordOperationFlushed)->Unit(benchmark::kMicrosecond);

// Serialise, encrypt and store only: the flush is left to the batch's end.
void BM_RecordOperationInBatch(benchmark::State& state) {
    BenchProfile profile;
    ProfileSaveBatch batch;
    for (auto _ : state) PlayerRecords::Instance().playerResources.ReceiveCoin(1);
}
BENCHMARK(BM_RecordOperationInBatch)->Unit(benchmark::kMicrosecond);

void BM_StoredValueSave(benchmark::State& state) {
    BenchProfile profile;
    int value = 0;
    for (auto _ : state) ProfileManager::userProfile().countShareFacebook.Save(++value);
}
BENCHMARK(BM_StoredValueSave)->Unit(benchmark::kMicrosecond);

// What every launch does: open the store, build the profile (decrypt every item), load and
// parse every record, flush.
void BM_StartUpLoad(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state) profile.Open();
    state.counters["keys"] = static_cast<double>(profile.prefs.Count());
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
