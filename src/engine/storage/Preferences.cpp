#include "engine/storage/Preferences.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The writer thread's name, as tools and /proc show it.
constexpr const char* kWriterThreadName = "store writer";

// A lock held by another program is waited for this long before Save() gives up (and retries later).
constexpr int kBusyTimeoutMs = 200;

enum class OpenResult { Ok, Corrupt, Damaged, ReadOnly, Unavailable };

// What a file held when it was opened.
struct FileContents {
    std::map<std::string, std::string, std::less<>> rows;
    std::int64_t saves = 0;
    std::int64_t savedAt = 0;
    bool hasTable = false;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           rc == SQLITE_IOERR_SHORT_READ;
}

bool IsReadOnly(int rc) {
    return (rc & 0xff) == SQLITE_READONLY;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Writable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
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
    sqlite3_stmt* state = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // Why the last step failed, for the log.
    std::string problem;

    explicit Database(std::filesystem::path path) : file(std::move(path)) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ~Database() {
        for (sqlite3_stmt* s : {select, upsert, erase, eraseAll, state, begin, commit, rollback}) sqlite3_finalize(s);
        if (handle) sqlite3_close_v2(handle);
        if (noteFd >= 0) close(noteFd);
    }

    void Note(const char* what, int rc) {
        problem = std::string(what) + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)) + " (code " +
                  std::to_string(rc) + ")";
    }

    OpenResult Fail(const char* what, int rc) {
        Note(what, rc);
        if (IsCorruption(rc)) return OpenResult::Corrupt;
        return IsReadOnly(rc) ? OpenResult::ReadOnly : OpenResult::Unavailable;
    }

    // Runs a statement that yields text rows; `row` receives the first column of the first row.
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
            if (*stmt != nullptr) continue;
            const int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) {
                Note("prepare", rc);
                return rc;
            }
        }
        return SQLITE_OK;
    }

    int PrepareState() {
        if (state != nullptr) return SQLITE_OK;
        // Both rows of a save in one statement: the save number (?1) and its time (?2).
        const int rc = sqlite3_prepare_v3(handle,
                                          "INSERT INTO store_state (name, value) VALUES ('saves', ?1), ('saved_at', ?2) "
                                          "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                                          -1, SQLITE_PREPARE_PERSISTENT, &state, nullptr);
        if (rc != SQLITE_OK) Note("prepare", rc);
        return rc;
    }

    std::int64_t ReadState(const char* name) {
        sqlite3_stmt* stmt = nullptr;
        std::int64_t value = 0;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM store_state WHERE name = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    }

    int CountTables(const char* name, std::string& count) {
        const std::string sql =
            std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + name + "'";
        return RunOnce(sql.c_str(), &count);
    }

    // Opens the file, checks it whole and loads it into `out`. `readOnly` opens it without ever
    // writing (a folder that cannot be written): the file alone is read, as it is on disk.
    // `mustHold`: the file was there before, so a file without the preferences table is no store
    // (it is refused before anything is written to it).
    OpenResult Open(FileContents& out, bool readOnly, bool mustHold = false) {
        int rc = readOnly ? sqlite3_open_v2(("file:" + file.string() + "?immutable=1").c_str(), &handle,
                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                          : sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Note("open", rc);
            return OpenResult::Unavailable;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);

        // Look before changing anything, so a file moved aside keeps the bytes it had. The full
        // check also compares every index with its table, which a damaged key breaks.
        std::string check;
        if ((rc = RunOnce("PRAGMA integrity_check", &check)) != SQLITE_OK) return Fail("integrity check", rc);
        std::string tables;
        if ((rc = CountTables("preferences", tables)) != SQLITE_OK) return Fail("schema", rc);
        std::string stateTables;
        if ((rc = CountTables("store_state", stateTables)) != SQLITE_OK) return Fail("schema", rc);
        out.hasTable = tables != "0";
        if (out.hasTable && (rc = PrepareAll()) != SQLITE_OK) {
            if ((rc & 0xff) == SQLITE_ERROR || IsCorruption(rc)) return OpenResult::Corrupt;
            return OpenResult::Unavailable;
        }

        // Every row is read here: a file that passes its checks but cannot be read is no store.
        out.rows.clear();
        if (out.hasTable) {
            while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
                auto column = [&](int i) {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
                    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, i)));
                };
                out.rows.insert_or_assign(column(0), column(1));
            }
            sqlite3_reset(select);
            if (rc != SQLITE_DONE) return Fail("read", rc);
        }
        if (stateTables != "0") {
            out.saves = ReadState("saves");
            out.savedAt = ReadState("saved_at");
        }
        if (check != "ok") {
            problem = "integrity check: " + check;
            return out.hasTable ? OpenResult::Damaged : OpenResult::Corrupt;
        }
        if (mustHold && !out.hasTable) {
            std::error_code error;
            problem = std::string("the file holds no preferences (") + std::to_string(std::filesystem::file_size(file, error)) +
                      " bytes)";
            return OpenResult::Corrupt;
        }
        if (readOnly) return OpenResult::ReadOnly;

        // WAL keeps the last committed state whole across a crash at any moment. FULL syncs the
        // log at every commit, so a Save() that returned true also survives a power cut; the
        // game saves a handful of times per minute, so the one sync per Save is cheap.
        std::string mode;
        if ((rc = RunOnce("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail("journal mode", rc);
        if (mode != "wal") Log::Warning("Preferences: " + Quoted(file) + " keeps journal mode '" + mode + "'");
        if ((rc = RunOnce("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return Fail("synchronous", rc);
        if (!out.hasTable) {
            rc = RunOnce("CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)", nullptr);
            if (rc != SQLITE_OK) return Fail("create table", rc);
            if ((rc = PrepareAll()) != SQLITE_OK) return OpenResult::Unavailable;
        }
        if (stateTables == "0") {
            rc = RunOnce("CREATE TABLE store_state (name TEXT PRIMARY KEY, value INTEGER)", nullptr);
            if (rc != SQLITE_OK) return Fail("create table", rc);
        }
        if ((rc = PrepareState()) != SQLITE_OK) return OpenResult::Unavailable;

        // A write that is rolled back: a file whose header forbids writing reads as sound.
        if (!Step(begin, "write check")) return IsReadOnly(sqlite3_errcode(handle)) ? OpenResult::ReadOnly : OpenResult::Unavailable;
        sqlite3_bind_int64(state, 1, 0);
        sqlite3_bind_int64(state, 2, 0);
        const bool wrote = Step(state, "write check");
        const int writeCode = sqlite3_extended_errcode(handle);
        RollbackIfOpen();
        if (!wrote) return IsReadOnly(writeCode) ? OpenResult::ReadOnly : OpenResult::Unavailable;
        return OpenResult::Ok;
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

    // Writes `rows` (after a wipe of every key) and the save number `saves` in one transaction,
    // then notes the number beside the file. On failure `problem` tells why.
    bool Commit(const Changes& rows, bool wipe, std::int64_t saves);
    // The save number written beside the file after every save.
    void NoteSaveCount(std::int64_t saves);
    static constexpr int kNoteWidth = 20;
    int noteFd = -1;
};

// The store's writer thread and what it shares with the game's thread. The game's thread touches
// the database only while the writer is idle with nothing queued (TakeBack waits for that).
struct Preferences::Writer {
    struct HandOver {
        Changes rows;
        bool wipe = false;
    };

    Database* db = nullptr;
    std::mutex mutex;
    std::condition_variable wake;  // a hand-over, or stop
    std::condition_variable idle;  // a commit ended
    std::deque<HandOver> queue;
    bool busy = false;
    bool stop = false;
    // The first hand-over that failed, with every later one folded into it: nothing after it is
    // written before it is (the game's thread takes it back).
    std::optional<HandOver> failed;
    std::string problem;
    std::int64_t saves = 0;      // the file's save number
    std::int64_t committed = 0;  // hand-overs written
    bool lastOk = false;         // the last hand-over written was written whole
    std::thread thread;

    // `later` on top of `into`: a wipe drops everything before it.
    static void Fold(HandOver& into, HandOver&& later) {
        if (later.wipe) {
            into = std::move(later);
            return;
        }
        for (auto& [key, value] : later.rows) into.rows.insert_or_assign(key, std::move(value));
    }

    void Run();
};

void Preferences::WriterStop::operator()(Writer* writer) const {
    {
        std::lock_guard lock(writer->mutex);
        writer->stop = true;
    }
    writer->wake.notify_all();
    if (writer->thread.joinable()) writer->thread.join();
    // The store goes without anyone left to take the changes back: say what was not written.
    if (writer->failed)
        Log::Error("Preferences: a background save of " + Quoted(writer->db->file) + " failed (" + writer->problem +
                   ") and the store was closed; " + std::to_string(writer->failed->rows.size()) +
                   " changes were not written");
    delete writer;
}

Preferences::Preferences() = default;
Preferences::~Preferences() {
    writer_.reset();  // before the database it writes to
}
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

namespace {

// The save number written beside the file after every save: a file that holds fewer saves than
// this lost some (its write-ahead log was deleted after a kill).
std::filesystem::path SaveCountFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".saves");
}

std::int64_t ReadSaveCount(const std::filesystem::path& file) {
    std::ifstream in(SaveCountFile(file));
    std::int64_t saves = 0;
    if (!(in >> saves) || saves < 0) return 0;
    return saves;
}

// The rows and save number of a store copy; none when it is not a readable store.
std::optional<FileContents> ReadStoreCopy(const std::filesystem::path& file);

std::string SnapshotName(std::int64_t saves) {
    return std::string("preferences-") + std::to_string(saves) + ".db";
}

}  // namespace

void Preferences::Database::NoteSaveCount(std::int64_t saves) {
    // Written in place, at a fixed width, through a file kept open: a replacing rename would make
    // the file system write and sync a new file at every save. A number that does not read is
    // taken for none, so the note can only ever tell of fewer saves than were made.
    if (noteFd < 0) {
        noteFd = open(SaveCountFile(file).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (noteFd < 0) return;
        if (ftruncate(noteFd, kNoteWidth + 1) != 0) {
            close(noteFd);
            noteFd = -1;
            return;
        }
    }
    char text[kNoteWidth + 2];
    std::snprintf(text, sizeof text, "%0*lld\n", kNoteWidth, static_cast<long long>(saves));
    if (pwrite(noteFd, text, kNoteWidth + 1, 0) != kNoteWidth + 1) {
        close(noteFd);
        noteFd = -1;
    }
}

void Preferences::NoteSaveCount() const {
    if (db_) db_->NoteSaveCount(saves_);
}

std::filesystem::path Preferences::FreeAsideName() const {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path name(file_.string() + ".corrupt-" + std::to_string(n));
        if (!std::filesystem::exists(name, error)) return name;
    }
}

std::filesystem::path Preferences::KeepAside(std::string* why) {
    std::error_code error;
    const std::filesystem::path target = FreeAsideName();
    std::filesystem::rename(file_, target, error);
    if (error) {
        if (why) *why = error.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side(file_.string() + suffix);
        if (std::filesystem::exists(side, error)) {
            std::filesystem::rename(side, std::filesystem::path(target.string() + suffix), error);
        }
    }
    return target;
}

std::filesystem::path Preferences::CopyAside(std::string* why) const {
    std::error_code error;
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error)) {
        if (why) *why = "there is no file to copy";
        return {};
    }
    const std::filesystem::path target = FreeAsideName();
    std::filesystem::copy_file(file_, target, error);
    if (error) {
        if (why) *why = error.message();
        return {};
    }
    const std::filesystem::path wal(file_.string() + "-wal");
    if (std::filesystem::exists(wal, error))
        std::filesystem::copy_file(wal, std::filesystem::path(target.string() + "-wal"), error);
    return target;
}

bool Preferences::Rebuild(std::map<std::string, std::string, std::less<>> rows, std::int64_t saves,
                          std::string* why) {
    // Changes made while no file was attached go on top of the rows.
    if (pendingWipe_) rows.clear();
    for (const auto& [key, value] : pending_) {
        if (value) {
            rows.insert_or_assign(key, *value);
        } else if (auto it = rows.find(key); it != rows.end()) {
            rows.erase(it);
        }
    }
    auto db = std::make_unique<Database>(file_);
    FileContents empty;
    if (db->Open(empty, false) != OpenResult::Ok) {
        if (why) *why = db->problem;
        return false;
    }
    values_ = std::move(rows);
    pending_.clear();
    pendingWipe_ = false;
    for (const auto& [key, value] : values_) pending_.emplace(key, value);
    db_ = std::move(db);
    saves_ = saves;
    if (!WriteChanges()) {
        if (why) *why = db_->problem;
        return false;
    }
    pending_.clear();
    return true;
}

bool Preferences::Attach() {
    if (db_) return true;
    if (file_.empty()) return false;
    // The report tells what the first look at the file found; further attempts (a Save() retrying
    // a file it could not open) keep it.
    const bool first = !examined_;
    examined_ = true;
    struct KeepFirstReport {
        StoreReport& report;
        StoreReport kept;
        bool first;
        ~KeepFirstReport() {
            if (!first) report = std::move(kept);
        }
    } keepFirst{report_, report_, first};
    report_ = StoreReport{};
    readOnly_ = false;

    // A store that reads nothing from its file keeps the newest snapshot in memory, so the game
    // shows the player's progress even when it cannot keep more of it.
    auto fromSnapshot = [&](StoreFinding finding, std::string problem) {
        if (!first) return false;
        report_.finding = finding;
        report_.problem = std::move(problem);
        for (const StoreSnapshot& snapshot : Snapshots()) {
            std::optional<FileContents> copy = ReadStoreCopy(snapshot.file);
            if (!copy) continue;
            values_ = std::move(copy->rows);
            saves_ = copy->saves;
            report_.restoredFrom = snapshot.file;
            report_.restoredSavedAt = copy->savedAt;
            break;
        }
        for (const auto& [key, value] : pending_) {
            if (value)
                values_.insert_or_assign(key, *value);
            else
                values_.erase(key);
        }
        Log::Error("Preferences: cannot use " + Quoted(file_) + ": " + report_.problem +
                   (report_.restoredFrom.empty() ? std::string()
                                                 : "; playing from the snapshot " + Quoted(report_.restoredFrom)));
        return false;
    };

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return fromSnapshot(StoreFinding::Unavailable,
                            "the folder " + Quoted(folder_) + " cannot be created: " + error.message());
    }
    if (std::filesystem::is_directory(file_, error)) {
        return fromSnapshot(StoreFinding::Unwritable, "a folder stands where the file should be");
    }
    const bool existed = std::filesystem::exists(file_, error);
    const std::uintmax_t size = existed ? std::filesystem::file_size(file_, error) : 0;
    const std::int64_t noted = ReadSaveCount(file_);
    // Snapshots that do not read are no source and tell nothing of the saves made.
    std::vector<StoreSnapshot> ring;
    for (StoreSnapshot& snapshot : Snapshots())
        if (ReadStoreCopy(snapshot.file)) ring.push_back(std::move(snapshot));
    const std::int64_t newestSnapshot = ring.empty() ? 0 : ring.front().saves;

    FileContents contents;
    auto db = std::make_unique<Database>(file_);
    OpenResult result = OpenResult::Corrupt;
    if (existed && size == 0) {
        db->problem = "the file is empty (0 bytes)";
    } else {
        result = db->Open(contents, false, existed);
        if (result == OpenResult::Unavailable && existed && !Writable(folder_)) {
            // A folder that cannot be written: read the file as it lies on disk.
            db = std::make_unique<Database>(file_);
            result = db->Open(contents, true, existed);
        }
    }
    if (result == OpenResult::ReadOnly && Writable(folder_) && Writable(file_)) {
        // Every right to write is there and still the file refuses: its header is damaged.
        result = OpenResult::Damaged;
        db->problem = "the file refuses to be written although it may be (" + db->problem + ")";
    }

    switch (result) {
        case OpenResult::Ok:
            if (std::max(noted, newestSnapshot) <= contents.saves) {
                if (pendingWipe_) contents.rows.clear();
                for (const auto& [key, value] : pending_) {
                    if (value) {
                        contents.rows.insert_or_assign(key, *value);
                    } else if (auto it = contents.rows.find(key); it != contents.rows.end()) {
                        contents.rows.erase(it);
                    }
                }
                values_ = std::move(contents.rows);
                saves_ = contents.saves;
                db_ = std::move(db);
                report_.finding = existed ? StoreFinding::Sound : StoreFinding::New;
                return true;
            }
            report_.finding = StoreFinding::LostSaves;
            report_.problem = std::string("the file holds ") + std::to_string(contents.saves) + " saves of " +
                              std::to_string(std::max(noted, newestSnapshot)) +
                              " made: its write-ahead log (" + Quoted(file_.string() + "-wal") + ") is missing";
            break;
        case OpenResult::Damaged:
            report_.finding = StoreFinding::Repaired;
            report_.problem = db->problem;
            break;
        case OpenResult::Corrupt:
            report_.finding = StoreFinding::Unreadable;
            report_.problem = db->problem;
            contents = FileContents{};
            break;
        case OpenResult::ReadOnly:
            values_ = std::move(contents.rows);
            saves_ = contents.saves;
            db_ = std::move(db);
            readOnly_ = true;
            report_.finding = StoreFinding::Unwritable;
            report_.problem = "the file or its folder cannot be written";
            Log::Error("Preferences: " + Quoted(file_) + " cannot be written; changes stay in memory");
            return true;
        case OpenResult::Unavailable:
            return fromSnapshot(StoreFinding::Unavailable, db->problem);
    }
    db.reset();

    // The newest good source: the file's own rows when they read and are no older than the
    // newest snapshot, else that snapshot, else nothing.
    std::optional<FileContents> source;
    for (const StoreSnapshot& snapshot : ring) {
        if (snapshot.saves <= contents.saves && result != OpenResult::Corrupt) break;
        if ((source = ReadStoreCopy(snapshot.file))) {
            report_.restoredFrom = snapshot.file;
            break;
        }
    }
    if (!source && result != OpenResult::Corrupt) source = std::move(contents);
    const std::int64_t kept = source ? source->saves : 0;
    report_.savesLost = std::max<std::int64_t>(0, std::max(noted, newestSnapshot) - kept);
    if (!report_.restoredFrom.empty()) report_.restoredSavedAt = source->savedAt;

    // Never wipe a damaged profile: keep it beside the new one for inspection or repair.
    std::string why;
    report_.keptAside = KeepAside(&why);
    if (report_.keptAside.empty()) {
        Log::Error("Preferences: " + Quoted(file_) + " cannot be used (" + report_.problem +
                   ") and cannot be moved aside: " + why);
        report_.finding = StoreFinding::Unavailable;
        return false;
    }
    if (!Rebuild(source ? std::move(source->rows) : std::map<std::string, std::string, std::less<>>{},
                 std::max({noted, newestSnapshot, kept}), &why)) {
        Log::Error("Preferences: moved " + Quoted(file_) + " to " + Quoted(report_.keptAside) +
                   " but cannot write a new one: " + why);
        db_.reset();
        return false;
    }
    std::string done = report_.restoredFrom.empty()
                           ? (source ? "copied its rows into a new one" : "started an empty one")
                           : "rebuilt it from the snapshot " + Quoted(report_.restoredFrom);
    Log::Error("Preferences: " + Quoted(file_) + " " +
               (result == OpenResult::Corrupt ? "is not a readable database" : "cannot be trusted") + " (" +
               report_.problem + "); moved it to " + Quoted(report_.keptAside) + " and " + done);
    return true;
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

void Preferences::HoldSaves(std::string why) {
    held_ = why.empty() ? std::string("saving is held") : std::move(why);
}

bool Preferences::IsWritable() const {
    if (db_ == nullptr || readOnly_ || !held_.empty() || lastFailed_) return false;
    if (!writer_) return true;
    std::lock_guard lock(writer_->mutex);
    return !writer_->failed;
}

bool Preferences::Save() {
    if (!held_.empty()) {
        Log::Error("Preferences: not saving " + (file_.empty() ? std::string("(no file)") : Quoted(file_)) + ": " +
                   held_);
        return false;
    }
    const std::string earlier = TakeBack(true);
    if (!earlier.empty())
        Log::Error("Preferences: a background save of " + Quoted(file_) + " failed (" + earlier +
                   "); its changes are written again now");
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
        lastFailed_ = true;
        Log::Error("Preferences: save of " + Quoted(file_) + " failed (" + db_->problem + "); " +
                   std::to_string(PendingCount()) + " changes kept for the next save");
        return false;
    }
    lastFailed_ = false;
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

std::optional<FileContents> ReadStoreCopy(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    std::optional<FileContents> copy;
    if (CheckCopy(file, &handle).empty()) {
        copy.emplace();
        copy->hasTable = true;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, "SELECT key, value FROM preferences", -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto column = [&](int i) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            };
            copy->rows.insert_or_assign(column(0), column(1));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) copy.reset();
        stmt = nullptr;
        if (copy && sqlite3_prepare_v2(handle, "SELECT name, value FROM store_state", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (name == "saves") copy->saves = sqlite3_column_int64(stmt, 1);
                if (name == "saved_at") copy->savedAt = sqlite3_column_int64(stmt, 1);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(handle);
    return copy;
}

// Syncs a file or a folder to the disk; the fault in words, or empty.
std::string SyncFile(const std::filesystem::path& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return "cannot open " + path.string() + " to sync it: " + std::generic_category().message(errno);
    std::string problem;
    if (fsync(fd) != 0) problem = "cannot sync " + path.string() + ": " + std::generic_category().message(errno);
    close(fd);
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
    // The copy is written without syncs of its own: one cut short stays a ".partial", which is
    // never read as a copy. It is synced once, whole, before it takes the backup's name.
    if (rc == SQLITE_OK && sqlite3_exec(to, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        rc = sqlite3_errcode(to);
    std::string problem = rc == SQLITE_OK ? CopyDatabase(to, db_->handle) : sqlite3_errstr(rc);
    // The copy is a plain rollback-journal database.
    if (problem.empty() && sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = sqlite3_errmsg(to);
    sqlite3_close_v2(to);
    if (problem.empty()) problem = SyncFile(partial, O_RDONLY);
    if (problem.empty()) {
        std::filesystem::rename(partial, target, error);
        if (error) problem = error.message();
    }
    // The new name is on disk with its folder.
    if (problem.empty()) problem = SyncFile(target.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!problem.empty()) {
        std::filesystem::remove(partial, error);
        return Refuse(why, "backup to " + Quoted(target) + " failed: " + problem);
    }
    return true;
}

bool Preferences::RestoreFrom(const std::filesystem::path& source, std::string* why) {
    if (!held_.empty()) return Refuse(why, "cannot restore: " + held_);
    StopWriter();  // what was handed over lands first; the restore replaces it
    if (!Attach() || readOnly_) return Refuse(why, "cannot restore: the store has no file it can write");
    sqlite3* from = nullptr;
    std::string problem = CheckCopy(source, &from);
    if (problem.empty()) problem = CopyDatabase(db_->handle, from);
    sqlite3_close_v2(from);
    if (problem.empty()) {
        // The save number never goes back, so the restored store is the newest save there is.
        ++saves_;
        const std::string sql =
            std::string("CREATE TABLE IF NOT EXISTS store_state (name TEXT PRIMARY KEY, value INTEGER);"
                        "INSERT INTO store_state (name, value) VALUES ('saves', ") +
            std::to_string(saves_) +
            ") ON CONFLICT(name) DO UPDATE SET value = max(value, excluded.value);";
        if (sqlite3_exec(db_->handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_->handle);
        } else {
            NoteSaveCount();
        }
    }
    if (!problem.empty()) return Refuse(why, "restore from " + Quoted(source) + " refused: " + problem);
    // Load what the file now holds; what was not saved belonged to the replaced store.
    pending_.clear();
    pendingWipe_ = false;
    db_.reset();
    if (!Attach()) return Refuse(why, "restored " + Quoted(file_) + " but cannot read it back");
    return true;
}

std::vector<StoreSnapshot> Preferences::Snapshots() const {
    std::vector<StoreSnapshot> ring;
    if (folder_.empty()) return ring;
    std::error_code error;
    const std::filesystem::path folder = folder_ / kSnapshotFolder;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view prefix = "preferences-";
        constexpr std::string_view suffix = ".db";
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) continue;
        ring.push_back({it->path(), std::stoll(digits)});
    }
    std::sort(ring.begin(), ring.end(), [](const StoreSnapshot& a, const StoreSnapshot& b) { return a.saves > b.saves; });
    return ring;
}

bool Preferences::TakeSnapshot(std::string* why) {
    if (!held_.empty()) return Refuse(why, "no snapshot: " + held_);
    if (!Save()) return Refuse(why, "no snapshot: the store could not be saved");
    if (!db_ || readOnly_) return Refuse(why, "no snapshot: the store has no file it can write");
    std::vector<StoreSnapshot> ring = Snapshots();
    if (!ring.empty() && ring.front().saves == saves_) return true;
    std::error_code error;
    const std::filesystem::path folder = folder_ / kSnapshotFolder;
    std::filesystem::create_directories(folder, error);
    if (error) return Refuse(why, "no snapshot: cannot create " + Quoted(folder) + ": " + error.message());
    if (!BackupTo(folder / SnapshotName(saves_), why)) return false;
    ring = Snapshots();
    for (std::size_t i = kSnapshotsKept; i < ring.size(); ++i) std::filesystem::remove(ring[i].file, error);
    return true;
}

std::optional<std::map<std::string, std::string, std::less<>>> Preferences::ReadCopy(
    const std::filesystem::path& file) {
    std::optional<FileContents> copy = ReadStoreCopy(file);
    if (!copy) return std::nullopt;
    return std::move(copy->rows);
}

bool Preferences::Database::Commit(const Changes& rows, bool wipe, std::int64_t saves) {
    if (!Step(begin, "begin")) return false;
    auto fail = [&] {
        RollbackIfOpen();
        return false;
    };
    if (wipe && !Step(eraseAll, "delete all")) return fail();
    for (const auto& [key, value] : rows) {
        if (value) {
            BindText(upsert, 1, key);
            BindText(upsert, 2, *value);
            if (!Step(upsert, "write")) return fail();
        } else {
            BindText(erase, 1, key);
            if (!Step(erase, "delete")) return fail();
        }
    }
    if (state == nullptr) {
        problem = "the file was opened for reading only";
        return fail();
    }
    sqlite3_bind_int64(state, 1, saves);
    sqlite3_bind_int64(state, 2, NowSeconds());
    if (!Step(state, "write")) return fail();
    if (!Step(commit, "commit")) return fail();
    NoteSaveCount(saves);
    return true;
}

bool Preferences::WriteChanges() {
    if (!db_->Commit(pending_, pendingWipe_, saves_ + 1)) return false;
    ++saves_;
    if (writer_) {
        std::lock_guard lock(writer_->mutex);
        writer_->saves = saves_;
    }
    return true;
}

void Preferences::Writer::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stop || (!queue.empty() && !failed); });
        if (queue.empty() || failed) return;  // stopped, with nothing it may write
        HandOver next = std::move(queue.front());
        queue.pop_front();
        busy = true;
        const std::int64_t number = saves + 1;
        lock.unlock();
        const bool ok = db->Commit(next.rows, next.wipe, number);
        lock.lock();
        busy = false;
        lastOk = ok;
        if (ok) {
            saves = number;
            ++committed;
        } else {
            problem = db->problem;
            failed = std::move(next);
            while (!queue.empty()) {
                Fold(*failed, std::move(queue.front()));
                queue.pop_front();
            }
        }
        idle.notify_all();
    }
}

std::string Preferences::TakeBack(bool queued, bool wait) {
    if (!writer_) return {};
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    if (queued) {
        // Not started: written by the caller instead, in the same order.
        while (!w.queue.empty()) {
            Writer::HandOver later = std::move(w.queue.back());
            w.queue.pop_back();
            Writer::Fold(later, {std::move(pending_), pendingWipe_});
            pending_ = std::move(later.rows);
            pendingWipe_ = later.wipe;
        }
    }
    if (wait) {
        w.idle.wait(lock, [&] { return !w.busy && (w.queue.empty() || w.failed); });
        saves_ = w.saves;
    }
    if (!w.failed) {
        if (wait && w.lastOk) lastFailed_ = false;
        return {};
    }
    Writer::HandOver older = std::move(*w.failed);
    w.failed.reset();
    Writer::Fold(older, {std::move(pending_), pendingWipe_});
    pending_ = std::move(older.rows);
    pendingWipe_ = older.wipe;
    lastFailed_ = true;
    std::string problem = w.problem.empty() ? std::string("the write failed") : std::move(w.problem);
    w.problem.clear();
    return problem;
}

void Preferences::StopWriter() {
    if (!writer_) return;
    const std::string problem = TakeBack(false);
    backgroundSaves_ += writer_->committed;
    if (!problem.empty())
        Log::Error("Preferences: a background save of " + Quoted(file_) + " failed (" + problem + "); " +
                   std::to_string(PendingCount()) + " changes kept for the next save");
    writer_.reset();
}

bool Preferences::SaveInBackground() {
    if (!held_.empty() || !db_ || readOnly_) return Save();
    // A failure found now is answered now; the writer is not waited for.
    std::string problem = TakeBack(false, false);
    const bool ok = problem.empty();
    if (!ok)
        Log::Error("Preferences: a background save of " + Quoted(file_) + " failed (" + problem + "); its " +
                   "changes are handed over again");
    if (PendingCount() == 0) return ok;
    if (!writer_) {
        writer_.reset(new Writer);
        writer_->db = db_.get();
        writer_->saves = saves_;
        Writer* w = writer_.get();
        writer_->thread = std::thread([w] {
            pthread_setname_np(pthread_self(), kWriterThreadName);
            w->Run();
        });
    }
    {
        std::lock_guard lock(writer_->mutex);
        writer_->queue.push_back({std::move(pending_), pendingWipe_});
    }
    writer_->wake.notify_one();
    pending_.clear();
    pendingWipe_ = false;
    return ok;
}

bool Preferences::WaitForWrites() {
    if (!writer_) return true;
    const std::string problem = TakeBack(false);
    if (problem.empty()) return true;
    Log::Error("Preferences: a background save of " + Quoted(file_) + " failed (" + problem + "); " +
               std::to_string(PendingCount()) + " changes kept for the next save");
    return false;
}

bool Preferences::WritesInFlight() const {
    if (!writer_) return false;
    std::lock_guard lock(writer_->mutex);
    return writer_->busy || !writer_->queue.empty() || writer_->failed.has_value();
}

std::int64_t Preferences::BackgroundSaves() const {
    if (!writer_) return backgroundSaves_;
    std::lock_guard lock(writer_->mutex);
    return backgroundSaves_ + writer_->committed;
}

std::int64_t Preferences::SaveCount() const {
    if (!writer_) return saves_;
    std::lock_guard lock(writer_->mutex);
    return writer_->saves;
}

}  // namespace engine
