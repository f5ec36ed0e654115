#pragma once
// The player's key-value text store: an in-memory map loaded from one SQLite file, made durable
// by an explicit Save() that writes every change in one transaction (a crash keeps the old or
// the new state, never a mix). Every save is numbered; a ring of whole-store snapshots beside the
// file (snapshots/preferences-<save number>.db) is the source a damaged file is recovered from.
// SaveInBackground() hands the changes to one writer thread of the store instead, which commits
// each hand-over in its own transaction, in order; the in-memory values stay the truth for reads.
// Every member is called from one thread (the game's); the writer only ever touches the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What Open found in the file, and so what it did.
enum class StoreFinding {
    New,          // there was no file: a new, empty store
    Sound,        // read whole and writable
    Repaired,     // every row read, but the file could not be trusted (damaged structure, or a header
                  // that forbids writing): the rows were copied into a new file
    Unreadable,   // the file could not be read (not a database, truncated, empty)
    LostSaves,    // the file holds fewer saves than were made (its write-ahead log went missing)
    Unwritable,   // read, but the file or its folder cannot be written: changes stay in memory
    Unavailable,  // the file could not be opened at all: the store works in memory
};

// Open's account of the file, for the one message the game shows about it.
struct StoreReport {
    StoreFinding finding = StoreFinding::New;
    // What was wrong, in words (empty when nothing was).
    std::string problem;
    // The file as it was found, byte for byte (with its -wal beside it), when it was replaced.
    std::filesystem::path keptAside;
    // The snapshot the store was rebuilt from; empty when it kept the file's own rows.
    std::filesystem::path restoredFrom;
    // Seconds since 1970 (UTC) at which the restored snapshot's last save was made.
    std::int64_t restoredSavedAt = 0;
    // Saves that were made and that neither the file nor any snapshot holds (LostSaves).
    std::int64_t savesLost = 0;
};

// One whole-store copy of the ring.
struct StoreSnapshot {
    std::filesystem::path file;
    std::int64_t saves = 0;    // the store's save number when it was taken
};

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.db";

    // A store attached to no file: it keeps values in memory and every Save() fails.
    Preferences();
    ~Preferences();
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (creating the folder and the file as needed) <folder>/preferences.db and loads it.
    // The whole file is checked: every row is read, its structure is checked and a write is
    // tried (and rolled back). A file that cannot be read, or that cannot be trusted, or that
    // holds fewer saves than were made, is moved aside to "preferences.db.corrupt-<n>" (with its
    // -wal) and the store is rebuilt from the newest good source: its own rows when they all
    // read, else the newest snapshot, else empty. When the file or its folder cannot be written
    // the store keeps what it read (or, when it could read nothing, the newest snapshot) in
    // memory and Save() fails, retrying the file each time, so nothing on disk is lost or
    // overwritten. Report() says which of these happened.
    static Preferences Open(const std::filesystem::path& folder);

    // $XDG_DATA_HOME/rushfire, else $HOME/.local/share/rushfire.
    static std::filesystem::path DefaultFolder();
    // The one store of the process. Opening again replaces its contents in place, so references
    // taken from Default() stay valid. An empty folder means DefaultFolder().
    static Preferences& Default();
    static bool OpenDefault(const std::filesystem::path& folderOrEmpty = {});

    // Absent keys give empty text.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes every changed and deleted key in one transaction. Nothing changed: true, no write.
    // On failure it logs, returns false and keeps the changes for the next Save(). Hand-overs the
    // writer has not started yet are taken back and written in the same transaction (after them
    // in order, so they land together or not at all); one it is writing is waited for first.
    bool Save();
    // Hands every changed and deleted key to the store's writer thread (started by the first
    // hand-over) and returns without waiting: the writer commits each hand-over in one
    // transaction, in the order they were made, with the same save number and twin rules as
    // Save(). Reads see the new values at once. A store Save() could not write answers as Save()
    // does, at once, without a thread. False also when an earlier hand-over failed: its changes
    // (logged) are handed over again, first, with these.
    bool SaveInBackground();
    // Waits until every hand-over is on disk. False when one failed: its changes are kept (as by a
    // failed Save()) for the next save, and the failure is logged.
    bool WaitForWrites();
    // Whether the writer holds hand-overs it has still to commit, or a failed one whose changes
    // are kept for the next save.
    bool WritesInFlight() const;
    // Hand-overs committed by the writer since the store was opened.
    std::int64_t BackgroundSaves() const;
    // From now on every Save() fails (logged with `why`) and nothing is written to the file or the
    // snapshots: for a store whose contents the game cannot read and must not write over.
    void HoldSaves(std::string why);
    bool SavesHeld() const { return !held_.empty(); }
    // Whether a Save() can reach the file: attached, writable, not held, and the last write
    // (Save() or a hand-over) did not fail.
    bool IsWritable() const;

    // What Open found and did.
    const StoreReport& Report() const { return report_; }
    // Saves made to the file so far (kept in the file, in the same transaction as the rows).
    std::int64_t SaveCount() const;

    static constexpr int kSnapshotsKept = 4;
    static constexpr const char* kSnapshotFolder = "snapshots";
    // Saves the store and copies it whole into the ring (SQLite's online backup, through a temp
    // file that is renamed into place); the oldest copies beyond kSnapshotsKept are removed. A
    // store whose newest snapshot already holds its latest save takes none and answers true.
    bool TakeSnapshot(std::string* why = nullptr);
    // The ring, newest first.
    std::vector<StoreSnapshot> Snapshots() const;
    // The rows of a store copy (a snapshot or a backup), or none when it is not a readable store.
    static std::optional<std::map<std::string, std::string, std::less<>>> ReadCopy(const std::filesystem::path& file);

    // Writes a copy of the store as last saved (changes are saved first) to `target`, through a
    // file beside it that is moved into place, so a failed backup leaves an earlier copy whole.
    // False (with the reason in `why`) when the store has no file, cannot save, or the copy fails.
    bool BackupTo(const std::filesystem::path& target, std::string* why = nullptr);
    // Replaces the whole store with a copy written by BackupTo, in one transaction, and reloads
    // it; unsaved changes are dropped. A copy that is missing or is not a readable store is
    // refused and the store is left exactly as it was.
    bool RestoreFrom(const std::filesystem::path& source, std::string* why = nullptr);
    // Whether a database file is attached and was loaded.
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return file_; }
    // A file of that name in the store's folder (the player's other files live beside the
    // store); empty when the store has no file.
    std::filesystem::path FileBeside(std::string_view fileName) const {
        return file_.empty() ? std::filesystem::path() : file_.parent_path() / fileName;
    }
    std::size_t Count() const { return values_.size(); }
    // Every key and value in memory.
    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
    // Copies the file (and its -wal) as it lies on disk to "<file>.corrupt-<n>", byte for byte,
    // without touching it: for a file whose rows read but some of whose values are damaged.
    // The copy's path, or empty (the reason in `why`).
    std::filesystem::path CopyAside(std::string* why = nullptr) const;
    // Keys changed since the last successful Save() or hand-over (a pending DeleteAll counts as
    // one); the changes of a failed hand-over count again once taken back.
    std::size_t PendingCount() const;
    // Rows the last successful Save() wrote or deleted (a wipe counts as one).
    std::size_t LastSaveRowCount() const { return lastSaveRows_; }

private:
    struct Database;
    struct Writer;
    // Stops and joins the writer thread after it has written what it holds.
    struct WriterStop {
        void operator()(Writer* writer) const;
    };
    using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;

    bool Attach();
    bool AttachChecked();
    bool Rebuild(std::map<std::string, std::string, std::less<>> rows, std::int64_t saves, std::string* why);
    bool WriteChanges();
    // Takes back what the writer has not written (a failed hand-over and those queued after it,
    // and with `queued` the ones not started), older than pending_; with `wait` first waits for
    // the writer to be idle. The failure's text, or empty.
    std::string TakeBack(bool queued, bool wait = true);
    // TakeBack, then the writer thread ends (before the database it writes changes).
    void StopWriter();
    void NoteSaveCount() const;
    std::filesystem::path KeepAside(std::string* why);
    // "<file>.corrupt-<n>" with the first n no file has.
    std::filesystem::path FreeAsideName() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    // Before db_: a store moved over this one stops this one's writer before its database goes.
    std::unique_ptr<Writer, WriterStop> writer_;
    std::unique_ptr<Database> db_;
    std::map<std::string, std::string, std::less<>> values_;
    // Changed keys since the last Save: a value, or none for a deleted key.
    Changes pending_;
    bool pendingWipe_ = false;
    bool lastFailed_ = false;
    std::int64_t backgroundSaves_ = 0;  // written by writers that have stopped
    std::size_t lastSaveRows_ = 0;
    std::int64_t saves_ = 0;
    bool readOnly_ = false;
    bool examined_ = false;
    std::string held_;
    StoreReport report_;
};

}  // namespace engine
