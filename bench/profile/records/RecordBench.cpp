// Costs of the stored profile: one record operation (serialise, encrypt, store, flush to
// SQLite), the same inside a batch without the flush, one stored value, and the whole start-up
// load of the profile and every record.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// The record save above side by side with the cheapest commit of what it writes: a copy of the
// store opened as a plain SQLite database with the store's pragmas (WAL, synchronous=FULL), in
// one transaction the very rows the save wrote with the same bytes (two states of the record, in
// turn): the item's key and its twin, and with rows:4 also the store's save number and time
// (table store_state), which every save writes. The pair's CPU times are the cost of the store
// over SQLite's own.
void BM_RecordSaveSideBySide(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state) PlayerRecords::Instance().playerResources.ReceiveCoin(1);
    state.counters["rows"] = static_cast<double>(profile.prefs.LastSaveRowCount());
}
BENCHMARK(BM_RecordSaveSideBySide)->Unit(benchmark::kMicrosecond);

void BM_RawCommitSideBySide(benchmark::State& state) {
    // The rows a record save writes, in two states, and the store as they were written to it:
    // the raw database starts as a copy of it, so both write to trees of the same shape.
    engine::test::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "raw.db";
    std::vector<std::vector<std::pair<std::string, std::string>>> states;
    {
        BenchProfile profile;
        const auto& item = ProfileManager::userProfile().playerResourcesData;
        for (int i = 0; i < 2; ++i) {
            PlayerRecords::Instance().playerResources.ReceiveCoin(1);
            states.push_back({{item.encryptedTag(), profile.prefs.Get(item.encryptedTag())},
                              {item.encryptedTwinTag(), profile.prefs.Get(item.encryptedTwinTag())}});
        }
        if (!profile.prefs.BackupTo(file)) {
            state.SkipWithError("no copy of the store");
            return;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        state.SkipWithError("no database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* stateRows = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT INTO store_state (name, value) VALUES ('saves', ?1), ('saved_at', ?2) "
                       "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &stateRows, nullptr);
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    const bool withState = state.range(0) == 4;
    std::size_t turn = 0;
    for (auto _ : state) {
        bool ok = run(begin);
        for (const auto& [key, value] : states[turn++ % states.size()]) {
            sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_text64(upsert, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok = run(upsert) && ok;
        }
        if (withState) {
            sqlite3_bind_int64(stateRows, 1, static_cast<sqlite3_int64>(turn));
            sqlite3_bind_int64(stateRows, 2, 1700000000 + static_cast<sqlite3_int64>(turn));
            ok = run(stateRows) && ok;
        }
        if (!(run(commit) && ok)) state.SkipWithError("commit failed");
    }
    for (sqlite3_stmt* s : {upsert, stateRows, begin, commit}) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_RawCommitSideBySide)->ArgName("rows")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same record save handed to the store's writer (as play's saves are), waited for after
// each hand-over so the queue stays empty: the CPU column is the game thread's, the counter
// process_cpu_us the whole process's (the writer thread included), per save.
void BM_RecordSaveHandedOver(benchmark::State& state) {
    BenchProfile profile;
    auto processCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };
    const double before = processCpu();
    for (auto _ : state) {
        {
            ProfileSaveBatch play(ProfileSaveBatch::Commit::InBackground);
            PlayerRecords::Instance().playerResources.ReceiveCoin(1);
        }
        if (!profile.prefs.WaitForWrites()) state.SkipWithError("save failed");
    }
    state.counters["process_cpu_us"] =
        benchmark::Counter((processCpu() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RecordSaveHandedOver)->Unit(benchmark::kMicrosecond);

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
