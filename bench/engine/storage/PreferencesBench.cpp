/*
 * Times the commit of 60 changed rows twice, once through the preferences store and once through
 * hand-written SQLite statements, so the difference is what the store adds. Both sides take their
 * text from the same key and value generators, and a generation number raised on every pass makes
 * each value differ from the one it replaces. Building that text happens with the timer paused.
 * Each run works in its own temporary folder, removed when the run ends.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/Preferences.h"

namespace {

std::string Key(int k) {
    return "item" + std::to_string(k);
}

// Key k's value in generation `gen`: 200 to 2000 bytes.
std::string Value(int gen, int k) {
    // The size shifts with both key and generation: gen 1, k 2 gives 200 + 663 = 863 letters 'c'
    // after the prefix "1". The prefix alone already makes generations differ.
    const std::size_t size = 200 + static_cast<std::size_t>((k * 331 + gen) % 1800);
    return std::to_string(gen) + std::string(size, static_cast<char>('a' + k % 26));
}

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rushfire-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure path
        // stays empty, which the benchmarks test before use.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// One profile flush: 60 changed items of 200 to 2000 bytes each.
void BM_PreferencesSave60Keys(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    // Declared after folder, so it is destroyed before the folder is removed.
    engine::Preferences prefs = engine::Preferences::Open(folder.path);
    int gen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++gen;
        for (int k = 0; k < 60; ++k) prefs.Set(Key(k), Value(gen, k));
        state.ResumeTiming();
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PreferencesSave60Keys)->Unit(benchmark::kMicrosecond);

// The same 60 rows, and the save number and time every save writes (table store_state),
// committed straight through SQLite in one transaction, on a database of the store's shape with
// the store's pragmas (WAL, synchronous=FULL): the floor under the save above.
void BM_RawCommit60Keys(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    // Tests run left to right, so nothing is opened without a folder. In that case db is still
    // null, which sqlite3_close accepts; after a failed open it may hold a handle that needs
    // closing.
    if (folder.path.empty() || sqlite3_open((folder.path / "raw.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT);"
                     "CREATE TABLE store_state (name TEXT PRIMARY KEY, value INTEGER)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("no database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* stateRows = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    // Prepared once, outside the timing. The first pass inserts the 60 rows and later passes
    // update them.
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
    // Resetting lets the statement run again on the next pass; the step's result is kept first,
    // because it decides success.
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    // SQLITE_STATIC binds these buffers without copying, so they must stay unchanged until each
    // upsert has been stepped.
    std::string keys[60];
    std::string values[60];
    for (int k = 0; k < 60; ++k) keys[k] = Key(k);
    int gen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++gen;
        for (int k = 0; k < 60; ++k) values[k] = Value(gen, k);
        state.ResumeTiming();
        bool ok = run(begin);
        for (int k = 0; k < 60; ++k) {
            sqlite3_bind_text64(upsert, 1, keys[k].data(), keys[k].size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_text64(upsert, 2, values[k].data(), values[k].size(), SQLITE_STATIC, SQLITE_UTF8);
            // run comes before ok, so a failed row does not stop later ones from executing; the
            // commit below is attempted in the same way.
            ok = run(upsert) && ok;
        }
        sqlite3_bind_int64(stateRows, 1, gen);
        sqlite3_bind_int64(stateRows, 2, 1700000000 + gen);
        ok = run(stateRows) && ok;
        if (!(run(commit) && ok)) state.SkipWithError("commit failed");
    }
    // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
    for (sqlite3_stmt* s : {upsert, stateRows, begin, commit}) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_RawCommit60Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
