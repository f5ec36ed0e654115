#include "engine/storage/Preferences.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A lock held by another program is waited for this long before Save() gives up (and retries later).
constexpr int kBusyTimeoutMs = 200;

enum class OpenResult { Ok, Corrupt, Unavailable };

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Quoted(const std::filesystem::path& path) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return "'" + path.string() + "'";
#pragma GCC diagnostic pop
}

}  // namespace

struct Preferences::Database {
    std::filesystem::path file;
    sqlite3* handle = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // Why the last step failed, for the log.
    std::string problem;

    explicit Database(std::filesystem::path path) : file(std::move(path)) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ~Database() {
        for (sqlite3_stmt* s : {select, upsert, erase, eraseAll, begin, commit, rollback}) sqlite3_finalize(s);
        if (handle) sqlite3_close_v2(handle);
    }

    void Note(const char* what, int rc) {
        problem = std::string(what) + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)) + " (code " +
                  std::to_string(rc) + ")";
    }

    OpenResult Fail(const char* what, int rc) {
        Note(what, rc);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }

    // Runs a statement that yields at most one text row; `row` receives its first column.
    int RunOnce(const char* sql, std::string* row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (row) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *row = text ? reinterpret_cast<const char*>(text) : "";
            }
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Returns the first failing code. SQLITE_ERROR on an existing table means a table of another
    // shape: not ours to read.
    int PrepareAll() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&select, "SELECT key, value FROM preferences"},
            {&upsert,
             "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
            {&erase, "DELETE FROM preferences WHERE key = ?1"},
            {&eraseAll, "DELETE FROM preferences"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const auto& [stmt, sql] : statements) {
            const int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) {
                Note("prepare", rc);
                return rc;
            }
        }
        return SQLITE_OK;
    }

    // Opens, checks and loads the file into `rows`.
    OpenResult Open(std::map<std::string, std::string, std::less<>>& rows) {
        int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Note("open", rc);
            return OpenResult::Unavailable;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);

        // Look before changing anything, so a file moved aside keeps the bytes it had.
        std::string check;
        if ((rc = RunOnce("PRAGMA quick_check", &check)) != SQLITE_OK) return Fail("integrity check", rc);
        if (check != "ok") {
            problem = "integrity check: " + check;
            return OpenResult::Corrupt;
        }
        std::string tables;
        rc = RunOnce("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", &tables);
        if (rc != SQLITE_OK) return Fail("schema", rc);
        if (tables != "0" && (rc = PrepareAll()) != SQLITE_OK) {
            return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
        }

        // WAL keeps the last committed state whole across a crash at any moment. FULL syncs the
        // log at every commit, so a Save() that returned true also survives a power cut; the
        // game saves a handful of times per minute, so the one sync per Save is cheap.
        std::string mode;
        if ((rc = RunOnce("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail("journal mode", rc);
        if (mode != "wal") Log::Warning("Preferences: " + Quoted(file) + " keeps journal mode '" + mode + "'");
        if ((rc = RunOnce("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return Fail("synchronous", rc);
        if (tables == "0") {
            rc = RunOnce("CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)", nullptr);
            if (rc != SQLITE_OK) return Fail("create table", rc);
            if ((rc = PrepareAll()) != SQLITE_OK) return OpenResult::Unavailable;
        }

        rows.clear();
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            auto column = [&](int i) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
                return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, i)));
            };
            rows.insert_or_assign(column(0), column(1));
        }
        const OpenResult result = rc == SQLITE_DONE ? OpenResult::Ok : Fail("read", rc);
        sqlite3_reset(select);
        return result;
    }

    // Runs a prepared statement to its end; on failure `problem` tells why.
    bool Step(sqlite3_stmt* stmt, const char* what) {
        int rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) Note(what, rc);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    static void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    void RollbackIfOpen() {
        if (sqlite3_get_autocommit(handle)) return;
        const std::string cause = problem;
        Step(rollback, "rollback");
        problem = cause;
    }
};

Preferences::Preferences() = default;
Preferences::~Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;

Preferences Preferences::Open(const std::filesystem::path& folder) {
    Preferences prefs;
    prefs.folder_ = folder;
    prefs.file_ = folder / kFileName;
    if (!prefs.Attach()) {
        Log::Error("Preferences: cannot open " + Quoted(prefs.file_) +
                   "; changes stay in memory until it can be saved");
    }
    return prefs;
}

std::filesystem::path Preferences::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "rushfire";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "rushfire";
    Log::Warning("Preferences: neither XDG_DATA_HOME nor HOME is set; keeping the profile in ./rushfire");
    return std::filesystem::path("rushfire");
}

Preferences& Preferences::Default() {
    static Preferences instance;
    return instance;
}

bool Preferences::OpenDefault(const std::filesystem::path& folderOrEmpty) {
    Default() = Open(folderOrEmpty.empty() ? DefaultFolder() : folderOrEmpty);
    return Default().IsOpen();
}

bool Preferences::Attach() {
    if (db_) return true;
    if (file_.empty()) return false;

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Error("Preferences: cannot create the folder " + Quoted(folder_) + " for " + Quoted(file_) + ": " +
                   error.message());
        return false;
    }

    std::map<std::string, std::string, std::less<>> rows;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = std::make_unique<Database>(file_);
        const OpenResult result = db->Open(rows);
        if (result == OpenResult::Ok) {
            // Changes made while no file was attached go on top of what the file holds.
            if (pendingWipe_) rows.clear();
            for (const auto& [key, value] : pending_) {
                if (value) {
                    rows.insert_or_assign(key, *value);
                } else if (auto it = rows.find(key); it != rows.end()) {
                    rows.erase(it);
                }
            }
            values_ = std::move(rows);
            db_ = std::move(db);
            return true;
        }
        const std::string problem = db->problem;
        db.reset();
        if (result == OpenResult::Unavailable || attempt > 0) {
            Log::Error("Preferences: cannot use " + Quoted(file_) + ": " + problem);
            return false;
        }

        // Never wipe a damaged profile: keep it beside the new one for inspection or repair.
        int n = 1;
        auto aside = [&](int i) { return std::filesystem::path(file_.string() + ".corrupt-" + std::to_string(i)); };
        while (std::filesystem::exists(aside(n), error)) ++n;
        const std::filesystem::path target = aside(n);
        std::filesystem::rename(file_, target, error);
        if (error) {
            Log::Error("Preferences: " + Quoted(file_) + " is not a readable database (" + problem +
                       ") and cannot be moved aside: " + error.message());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::filesystem::path side(file_.string() + suffix);
            if (std::filesystem::exists(side, error)) {
                std::filesystem::rename(side, std::filesystem::path(target.string() + suffix), error);
            }
        }
        Log::Error("Preferences: " + Quoted(file_) + " is not a readable database (" + problem + "); moved it to " +
                   Quoted(target) + " and started an empty one");
    }
    return false;
}

std::string Preferences::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool Preferences::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::Set(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    pending_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    } else if (db_) {
        return;  // Loaded and absent: the file does not hold it either.
    }
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::DeleteAll() {
    if (db_ && values_.empty() && pending_.empty()) return;
    values_.clear();
    pending_.clear();
    pendingWipe_ = true;
}

bool Preferences::IsOpen() const {
    return db_ != nullptr;
}

std::size_t Preferences::PendingCount() const {
    return pending_.size() + (pendingWipe_ ? 1 : 0);
}

bool Preferences::Save() {
    if (PendingCount() == 0) {
        lastSaveRows_ = 0;
        return true;
    }
    if (!Attach()) {
        Log::Error("Preferences: cannot save " + (file_.empty() ? std::string("(no file)") : Quoted(file_)) + "; " +
                   std::to_string(PendingCount()) + " changes kept for the next save");
        return false;
    }
    if (!WriteChanges()) {
        Log::Error("Preferences: save of " + Quoted(file_) + " failed (" + db_->problem + "); " +
                   std::to_string(PendingCount()) + " changes kept for the next save");
        return false;
    }
    lastSaveRows_ = PendingCount();
    pending_.clear();
    pendingWipe_ = false;
    return true;
}

namespace {

// Copies every page of `from`'s main database into `to`'s in one step. An empty text is success.
std::string CopyDatabase(sqlite3* to, sqlite3* from) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return sqlite3_errmsg(to);
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) return std::string(sqlite3_errstr(step)) + " (code " + std::to_string(step) + ")";
    if (finish != SQLITE_OK) return sqlite3_errmsg(to);
    return {};
}

// Opens a copy read-only and checks that it is a whole store: a sound database holding the
// preferences table. An empty text is success.
std::string CheckCopy(const std::filesystem::path& file, sqlite3** handle) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "there is no copy at " + Quoted(file);
    int rc = sqlite3_open_v2(file.c_str(), handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return "cannot open " + Quoted(file) + ": " + sqlite3_errstr(rc);
    sqlite3_stmt* stmt = nullptr;
    std::string problem;
    if (sqlite3_prepare_v2(*handle, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) != "ok")
        problem = Quoted(file) + " is not a readable database";
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (problem.empty() && sqlite3_prepare_v2(*handle, "SELECT key, value FROM preferences", -1, &stmt, nullptr) != SQLITE_OK)
        problem = Quoted(file) + " holds no preferences";
    sqlite3_finalize(stmt);
    return problem;
}

bool Refuse(std::string* why, const std::string& text) {
    Log::Error("Preferences: " + text);
    if (why) *why = text;
    return false;
}

}  // namespace

bool Preferences::BackupTo(const std::filesystem::path& target, std::string* why) {
    if (!Save()) return Refuse(why, "cannot back up: the store could not be saved");
    if (!db_) return Refuse(why, "cannot back up: the store has no file");
    const std::filesystem::path partial(target.string() + ".partial");
    std::error_code error;
    std::filesystem::remove(partial, error);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string problem = rc == SQLITE_OK ? CopyDatabase(to, db_->handle) : sqlite3_errstr(rc);
    // The copy is a plain rollback-journal database, synced before it takes the backup's name.
    if (problem.empty() && sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = sqlite3_errmsg(to);
    sqlite3_close_v2(to);
    if (problem.empty()) {
        std::filesystem::rename(partial, target, error);
        if (error) problem = error.message();
    }
    if (!problem.empty()) {
        std::filesystem::remove(partial, error);
        return Refuse(why, "backup to " + Quoted(target) + " failed: " + problem);
    }
    return true;
}

bool Preferences::RestoreFrom(const std::filesystem::path& source, std::string* why) {
    if (!Attach()) return Refuse(why, "cannot restore: the store has no file");
    sqlite3* from = nullptr;
    std::string problem = CheckCopy(source, &from);
    if (problem.empty()) problem = CopyDatabase(db_->handle, from);
    sqlite3_close_v2(from);
    if (!problem.empty()) return Refuse(why, "restore from " + Quoted(source) + " refused: " + problem);
    // Load what the file now holds; what was not saved belonged to the replaced store.
    pending_.clear();
    pendingWipe_ = false;
    db_.reset();
    if (!Attach()) return Refuse(why, "restored " + Quoted(file_) + " but cannot read it back");
    return true;
}

bool Preferences::WriteChanges() {
    Database& db = *db_;
    if (!db.Step(db.begin, "begin")) return false;
    auto fail = [&] {
        db.RollbackIfOpen();
        return false;
    };
    if (pendingWipe_ && !db.Step(db.eraseAll, "delete all")) return fail();
    for (const auto& [key, value] : pending_) {
        if (value) {
            Database::BindText(db.upsert, 1, key);
            Database::BindText(db.upsert, 2, *value);
            if (!db.Step(db.upsert, "write")) return fail();
        } else {
            Database::BindText(db.erase, 1, key);
            if (!db.Step(db.erase, "delete")) return fail();
        }
    }
    if (!db.Step(db.commit, "commit")) return fail();
    return true;
}

}  // namespace engine
