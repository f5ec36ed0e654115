/*
 * Drives a key-value store kept in a SQLite file through saving, reopening, failing, repairing and
 * restoring. Changes made by Set, Delete and DeleteAll are visible at once in memory and stay
 * pending until Save commits them as one transaction. Most checks therefore come in pairs: what
 * the live store answers, and what a second store opened on the same folder finds on disk. The
 * fixtures supply a temporary folder and a log capture, and some tests open the file through raw
 * SQLite to lock, damage or obstruct it.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The test framework builds a new fixture for each test, so each one begins with its own folder
// and no database in it.
class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path DbFile() const { return temp.Path() / Preferences::kFileName; }
    // In "prefs = Reopen()" the right side runs first, so the new store opens the file while the
    // old one still has it open. Changes the old store had not saved are lost with it.
    Preferences Reopen() const { return Preferences::Open(temp.Path()); }

    TempFolder temp;
    LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveReopen) {
    const std::string big(100000, 'x');
    // The length is given because the plain constructor would stop at the zero byte and hold just
    // "a".
    const std::string withNul("a\0b", 3);
    // Used as key and as value: pasted into a statement as text, the quote would end the literal
    // early.
    const std::string sqlish = "it's'; DROP TABLE preferences; --";
    {
        // Neither folder exists yet, so opening has to create both levels.
        Preferences prefs = Preferences::Open(temp.Path() / "nested" / "deeper");
        ASSERT_TRUE(prefs.IsOpen());
        // A missing key reads as an empty string, the same as a stored empty value. Has is what
        // tells the two apart.
        EXPECT_EQ(prefs.Get("missing"), "");
        EXPECT_FALSE(prefs.Has("missing"));
        prefs.Set("empty", "");
        prefs.Set("big", big);
        prefs.Set("nul", withNul);
        prefs.Set(sqlish, sqlish);
        prefs.Set("unicode ключ", "значение ✓");
        prefs.Set("gone", "soon");
        prefs.Delete("gone");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Preferences::Open(temp.Path() / "nested" / "deeper");
    ASSERT_TRUE(prefs.IsOpen());
    // Five rows remain: empty, big, nul, the SQL-like key and the unicode one. "gone" was set and
    // deleted before the save and leaves no row.
    EXPECT_EQ(prefs.Count(), 5u);
    EXPECT_TRUE(prefs.Has("empty"));
    EXPECT_EQ(prefs.Get("empty"), "");
    // Compared inside EXPECT_TRUE so that a failure does not print 100000 characters.
    EXPECT_TRUE(prefs.Get("big") == big);
    EXPECT_EQ(prefs.Get("nul"), withNul);
    EXPECT_EQ(prefs.Get(sqlish), sqlish);
    EXPECT_EQ(prefs.Get("unicode ключ"), "значение ✓");
    EXPECT_FALSE(prefs.Has("gone"));

    prefs.Delete("big");
    prefs.Set("empty", "now set");
    ASSERT_TRUE(prefs.Save());
    prefs = Preferences::Open(temp.Path() / "nested" / "deeper");
    EXPECT_FALSE(prefs.Has("big"));
    EXPECT_EQ(prefs.Get("empty"), "now set");

    // A wipe followed by new keys lands as one state: only the new keys.
    prefs.DeleteAll();
    // The wipe shows in memory before any save.
    EXPECT_EQ(prefs.Count(), 0u);
    prefs.Set("after", "wipe");
    ASSERT_TRUE(prefs.Save());
    prefs = Preferences::Open(temp.Path() / "nested" / "deeper");
    EXPECT_EQ(prefs.Count(), 1u);
    EXPECT_EQ(prefs.Get("after"), "wipe");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, SaveWritesOnlyWhatChanged) {
    Preferences prefs = Reopen();
    for (int i = 0; i < 10; ++i) prefs.Set("key" + std::to_string(i), "value" + std::to_string(i));
    EXPECT_EQ(prefs.PendingCount(), 10u);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.LastSaveRowCount(), 10u);
    EXPECT_EQ(prefs.PendingCount(), 0u);

    prefs = Reopen();
    // Nine of the ten values equal what is stored and key3 differs. Deleting a key that does not
    // exist adds nothing either, so eleven calls leave one pending change.
    for (int i = 0; i < 10; ++i) prefs.Set("key" + std::to_string(i), i == 3 ? "changed" : "value" + std::to_string(i));
    prefs.Delete("never there");
    EXPECT_EQ(prefs.PendingCount(), 1u);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.LastSaveRowCount(), 1u);

    // Nothing changed: the files on disk stay byte for byte the same.
    const std::string db = ReadFile(DbFile());
    // In write-ahead mode SQLite appends a commit to the -wal file and may leave the main file as
    // it was, so both have to be compared to prove nothing was written.
    const std::string wal = ReadFile(DbFile().string() + "-wal");
    prefs.Set("key3", "changed");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.LastSaveRowCount(), 0u);
    EXPECT_TRUE(ReadFile(DbFile()) == db);
    EXPECT_TRUE(ReadFile(DbFile().string() + "-wal") == wal);

    prefs.DeleteAll();
    // key1 already had this value on disk, but the wipe before it would remove the row, so setting
    // it counts as a change again.
    prefs.Set("key1", "value1");
    EXPECT_EQ(prefs.PendingCount(), 2u);  // the wipe and the one key
    ASSERT_TRUE(prefs.Save());
    prefs = Reopen();
    prefs.DeleteAll();
    prefs.DeleteAll();
    // Two wipes in a row count as one. The store still held key1 from the last save, so the first
    // wipe had something to do.
    EXPECT_EQ(prefs.PendingCount(), 1u);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();  // already empty on disk
    EXPECT_EQ(prefs.PendingCount(), 0u);
}

TEST_F(PreferencesTest, LockedDatabaseFailsSaveAndKeepsChanges) {
    Preferences prefs = Reopen();
    prefs.Set("coins", "100");
    ASSERT_TRUE(prefs.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock, and the save cannot commit until that transaction
    // ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.Set("coins", "250");
    prefs.Delete("never there");
    prefs.Set("gems", "7");
    EXPECT_FALSE(prefs.Save());
    // coins and gems wait for the next try; the delete of an absent key is not counted.
    EXPECT_EQ(prefs.PendingCount(), 2u);
    EXPECT_EQ(prefs.Get("coins"), "250");
    EXPECT_TRUE(log.Contains(LogLevel::Error, DbFile().string()));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same store object saves the same changes once the lock is gone, with no need to set them
    // again.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    prefs = Reopen();
    EXPECT_EQ(prefs.Get("coins"), "250");
    EXPECT_EQ(prefs.Get("gems"), "7");
}

TEST_F(PreferencesTest, FailureInsideTheTransactionWritesNothing) {
    Preferences prefs = Reopen();
    prefs.Set("a", "old");
    prefs.Set("z", "old");
    ASSERT_TRUE(prefs.Save());

    // Another program's trigger refuses one row halfway through the save.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    auto exec = [&](const char* sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); };
    // RAISE(ABORT) undoes the refused statement but leaves earlier ones in the open transaction.
    // The store has to roll back itself, or the new value of "a" could still be committed.
    ASSERT_EQ(exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'poison' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);

    prefs.Set("a", "new");
    // "poison" lies between "a" and "z" both in the order of the calls and in key order, so a row
    // comes before the refusal whichever of the two the save follows.
    prefs.Set("poison", "x");
    prefs.Set("z", "new");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    {
        // A separate store reads what was committed, whereas prefs would answer with its pending
        // values.
        Preferences onDisk = Reopen();
        EXPECT_EQ(onDisk.Get("a"), "old");
        EXPECT_EQ(onDisk.Get("z"), "old");
        EXPECT_FALSE(onDisk.Has("poison"));
    }

    ASSERT_EQ(exec("DROP TRIGGER refuse"), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.Save());
    prefs = Reopen();
    EXPECT_EQ(prefs.Get("a"), "new");
    EXPECT_EQ(prefs.Get("poison"), "x");
    EXPECT_EQ(prefs.Get("z"), "new");
}

TEST_F(PreferencesTest, UnreachableFolderKeepsChangesUntilItCanBeWritten) {
    // A plain file where the folder should be: the folder cannot be made, even by root.
    const std::filesystem::path blocker = temp.Path() / "blocker";
    WriteFile(blocker, "not a folder");
    // Opening reports the failure through IsOpen and the log, and the store it returns still takes
    // changes in memory.
    Preferences prefs = Preferences::Open(blocker / "profile");
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, (blocker / "profile" / Preferences::kFileName).string()));

    prefs.Set("level", "3");
    prefs.Set("temp", "x");
    prefs.Delete("temp");
    EXPECT_EQ(prefs.Get("level"), "3");
    EXPECT_FALSE(prefs.Save());
    // The two are the new level and the delete of temp, which is kept although temp was never
    // saved.
    EXPECT_EQ(prefs.PendingCount(), 2u);

    std::filesystem::remove(blocker);
    // Save tries again to create the folder and open the file, so a store that failed to open can
    // recover without a new Open.
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.IsOpen());
    prefs = Preferences::Open(blocker / "profile");
    EXPECT_EQ(prefs.Get("level"), "3");
    EXPECT_EQ(prefs.Count(), 1u);
}

TEST_F(PreferencesTest, StoreWithoutFileNeverSaves) {
    // A default-made store has no folder behind it. It works as plain memory, and Save reports
    // failure while keeping the change pending.
    Preferences prefs;
    prefs.Set("a", "b");
    EXPECT_EQ(prefs.Get("a"), "b");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 1u);
}

// Damaged files of three kinds: each is moved aside whole and the store starts empty.
TEST_F(PreferencesTest, UnreadableFileIsMovedAsideNotWiped) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // receives the path at which the damaged file must end up.
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a database", [](const std::filesystem::path& file) { WriteFile(file, std::string(8192, '?')); }},
        {"damaged pages",
         [](const std::filesystem::path& file) {
             {
                 Preferences prefs = Preferences::Open(file.parent_path());
                 for (int i = 0; i < 300; ++i) prefs.Set("key" + std::to_string(i), std::string(400, 'a' + i % 26));
                 ASSERT_TRUE(prefs.Save());
             }
             // The store above is closed by now. SQLite folds the write-ahead log into the main
             // file when the last connection closes, so these bytes hold all the rows.
             std::string bytes = ReadFile(file);
             // 300 values of 400 characters come to 120000 bytes, well over the 32768 needed for
             // the damage loop to stay inside the string.
             ASSERT_GT(bytes.size(), 8u * 4096u);
             // Starting at 4096 spares the file header, so the file still looks like a database at
             // first and the damage is met further in.
             for (std::size_t i = 4096; i < 8 * 4096; i += 7) bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteFile(file, bytes);
         }},
        {"table of another shape",
         [](const std::filesystem::path& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(
                 sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path file = folder.Path() / Preferences::kFileName;
        c.make(file);
        const std::string original = ReadFile(file);
        // Drops what the previous case or the making of this file logged, so the messages checked
        // below come from the Open that follows.
        log.Clear();

        Preferences prefs = Preferences::Open(folder.Path());
        EXPECT_TRUE(prefs.IsOpen());
        EXPECT_EQ(prefs.Count(), 0u);
        const std::filesystem::path aside = file.string() + ".corrupt-1";
        EXPECT_TRUE(ReadFile(aside) == original) << "the file kept aside differs from the damaged one";
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));

        prefs.Set("fresh", "start");
        ASSERT_TRUE(prefs.Save());
        prefs = Preferences::Open(folder.Path());
        EXPECT_EQ(prefs.Get("fresh"), "start");
    }

    // A second damaged file does not replace the first one kept aside.
    const std::filesystem::path file = temp.Path() / Preferences::kFileName;
    WriteFile(file, std::string(4096, '!'));
    // The returned store is dropped at once, which closes the file before the next damaged content
    // is written over it.
    Preferences::Open(temp.Path());
    WriteFile(file, std::string(4096, '#'));
    Preferences prefs = Preferences::Open(temp.Path());
    EXPECT_TRUE(prefs.IsOpen());
    EXPECT_TRUE(ReadFile(file.string() + ".corrupt-1") == std::string(4096, '!'));
    // The number after "corrupt-" goes up when the name is taken, so '!' stays in the first copy
    // and '#' goes to the second.
    EXPECT_TRUE(ReadFile(file.string() + ".corrupt-2") == std::string(4096, '#'));
}

// A file cut to nothing was a store once: it is kept aside and reported, never taken for a new one.
TEST_F(PreferencesTest, EmptyFileIsATruncatedStoreKeptAside) {
    WriteFile(DbFile(), "");
    Preferences prefs = Reopen();
    EXPECT_TRUE(prefs.IsOpen());
    // SQLite itself accepts a zero-length file as a new, empty database, so this finding has to
    // come from a check by the store.
    EXPECT_EQ(prefs.Report().finding, StoreFinding::Unreadable);
    EXPECT_NE(prefs.Report().problem.find("empty"), std::string::npos) << prefs.Report().problem;
    EXPECT_EQ(prefs.Report().keptAside, DbFile().string() + ".corrupt-1");
    EXPECT_TRUE(std::filesystem::exists(DbFile().string() + ".corrupt-1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, ".corrupt-1"));
}

// The ring of snapshots: named by the save they hold, newest first, the oldest beyond the ring's
// size removed, and none taken when the newest already holds the last save.
TEST_F(PreferencesTest, SnapshotsKeepTheNewestFewAndSkipWhatTheyAlreadyHold) {
    Preferences prefs = Reopen();
    for (int i = 1; i <= Preferences::kSnapshotsKept + 2; ++i) {
        prefs.Set("coins", std::to_string(i * 100));
        // No Save is called first: the snapshot saves the pending change itself, so each round
        // adds one to the save count. That is why neighbours in the ring differ by exactly 1.
        ASSERT_TRUE(prefs.TakeSnapshot());
        ASSERT_TRUE(prefs.TakeSnapshot()) << "nothing new: no second copy";
    }
    const std::vector<StoreSnapshot> ring = prefs.Snapshots();
    ASSERT_EQ(ring.size(), static_cast<std::size_t>(Preferences::kSnapshotsKept));
    EXPECT_EQ(ring.front().saves, prefs.SaveCount());
    for (std::size_t i = 1; i < ring.size(); ++i) EXPECT_EQ(ring[i].saves, ring[i - 1].saves - 1);
    EXPECT_EQ(ring.front().file.parent_path(), temp.Path() / Preferences::kSnapshotFolder);
    // No half-written copy may remain beside the finished snapshot.
    EXPECT_FALSE(std::filesystem::exists(ring.front().file.string() + ".partial"));
    auto newest = Preferences::ReadCopy(ring.front().file);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->at("coins"), std::to_string((Preferences::kSnapshotsKept + 2) * 100));
    // The loop runs two rounds more than the ring holds, so rounds 1 and 2 drop out whatever its
    // size. The oldest left is round 3, and 3 * 100 gives 300.
    EXPECT_EQ(Preferences::ReadCopy(ring.back().file)->at("coins"), "300");
}

// A store told to hold its saves writes nothing: no save, no snapshot, no restore.
TEST_F(PreferencesTest, HeldSavesWriteNothing) {
    {
        Preferences prefs = Reopen();
        prefs.Set("coins", "100");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = ReadFile(DbFile());
    Preferences prefs = Reopen();
    // The text passed here is the reason that the refused save writes to the log.
    prefs.HoldSaves("read with the wrong key");
    prefs.Set("coins", "999");
    EXPECT_FALSE(prefs.IsWritable());
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "read with the wrong key"));
    std::string why;
    EXPECT_FALSE(prefs.TakeSnapshot(&why));
    EXPECT_TRUE(prefs.Snapshots().empty());
    // Replacing the store closes its file before the comparison, so anything written on closing
    // would be noticed too.
    prefs = Preferences();
    EXPECT_TRUE(ReadFile(DbFile()) == before);
    EXPECT_EQ(Reopen().Get("coins"), "100");
}

// Puts an environment variable back at the end of the scope, so a test that changes it does not
// affect later ones. The variable belongs to the whole process, so two of these for one name must
// be nested.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        if (const char* v = getenv(name)) old_ = v;
    }
    // A variable that was not set before is removed rather than set to an empty string; the
    // optional keeps those two cases apart.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    void Set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

private:
    // The pointer is stored, not the text, so the name must outlive this object, as a string
    // literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PreferencesTest, DefaultFolderFollowsXdgThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    home.Set("/home/player");
    xdg.Set("/data/xdg");
    EXPECT_EQ(Preferences::DefaultFolder(), std::filesystem::path("/data/xdg/rushfire"));
    // An empty or relative value counts as not set, and the folder then comes from HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        xdg.Set(ignored);
        EXPECT_EQ(Preferences::DefaultFolder(), std::filesystem::path("/home/player/.local/share/rushfire"));
    }
    xdg.Set(nullptr);
    EXPECT_EQ(Preferences::DefaultFolder(), std::filesystem::path("/home/player/.local/share/rushfire"));
}

TEST_F(PreferencesTest, DefaultInstanceReopensInPlace) {
    Preferences& prefs = Preferences::Default();
    ASSERT_TRUE(Preferences::OpenDefault(temp.Path() / "a"));
    prefs.Set("where", "a");
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(Preferences::OpenDefault(temp.Path() / "b"));
    // Opening another folder changes the contents of the one default store, so references taken
    // earlier stay valid and now see the new folder: "where" is absent in b and back again in a.
    EXPECT_EQ(&Preferences::Default(), &prefs);
    EXPECT_FALSE(prefs.Has("where"));
    ASSERT_TRUE(Preferences::OpenDefault(temp.Path() / "a"));
    EXPECT_EQ(prefs.Get("where"), "a");

    ScopedEnv xdg("XDG_DATA_HOME");
    xdg.Set((temp.Path() / "xdg").c_str());
    // Without an argument the folder is worked out from the environment, here the xdg folder plus
    // "rushfire".
    ASSERT_TRUE(Preferences::OpenDefault());
    EXPECT_EQ(prefs.FilePath(), temp.Path() / "xdg" / "rushfire" / Preferences::kFileName);
    Preferences::Default() = Preferences();  // let the temp folder go
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class PreferencesBackupTest : public ::testing::Test {
protected:
    // The copy lies in the store's own folder under another name, so both go away with the
    // temporary folder.
    std::filesystem::path Copy() const { return temp.Path() / "backup.db"; }
    TempFolder temp;
    LogCapture log;
};

TEST_F(PreferencesBackupTest, ARestoreGivesBackTheStoreAsItWasBackedUpAndSurvivesAReopen) {
    {
        Preferences prefs = Preferences::Open(temp.Path());
        prefs.Set("coins", "100");
        prefs.Set("stage", "1.3");
        ASSERT_TRUE(prefs.BackupTo(Copy()));  // saves the unsaved changes first
        EXPECT_EQ(prefs.PendingCount(), 0u);
        prefs.Set("coins", "5");
        prefs.Set("new", "after the backup");
        prefs.Delete("stage");
        ASSERT_TRUE(prefs.Save());
        // This change is pending when the restore runs. The restore discards it instead of saving
        // it or laying it over the restored values.
        prefs.Set("unsaved", "dropped by the restore");
        std::string why;
        ASSERT_TRUE(prefs.RestoreFrom(Copy(), &why)) << why;
        EXPECT_EQ(prefs.Get("coins"), "100");
        EXPECT_EQ(prefs.Get("stage"), "1.3");
        EXPECT_FALSE(prefs.Has("new"));
        EXPECT_FALSE(prefs.Has("unsaved"));
        EXPECT_EQ(prefs.PendingCount(), 0u);
        prefs.Set("after", "restore");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reopened = Preferences::Open(temp.Path());
    EXPECT_EQ(reopened.Get("coins"), "100");
    EXPECT_EQ(reopened.Get("after"), "restore");
    // coins and stage come from the copy and after from the later save; "new" is gone from disk as
    // well.
    EXPECT_EQ(reopened.Count(), 3u);
    // The copy stays for another restore.
    EXPECT_TRUE(std::filesystem::exists(Copy()));
}

TEST_F(PreferencesBackupTest, ABadCopyIsRefusedAndTheStoreKeepsEverything) {
    struct Case {
        const char* what;
        // The third case also leaves this empty, because SQLite creates that file further down.
        std::string bytes;  // empty: no file at all
        const char* reason;
    } cases[] = {
        {"no copy", "", "there is no copy"},
        {"not a database", std::string(4096, 'x'), "is not a readable database"},
        {"another program's database", "", "holds no preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy left by the previous case; a missing file is no error for this call.
        std::filesystem::remove(Copy());
        if (!c.bytes.empty()) WriteFile(Copy(), c.bytes);
        // Wrapped in a string so that the text is compared, not two pointers.
        if (std::string(c.what) == "another program's database") {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(Copy().c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "CREATE TABLE scores (name TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        Preferences prefs = Preferences::Open(temp.Path());
        prefs.Set("coins", "7");
        ASSERT_TRUE(prefs.Save());
        // Left unsaved on purpose: a refused restore must keep pending changes as well as saved
        // ones. All cases share one store file, and as this key never reaches it, the pending
        // count is 1 in each.
        prefs.Set("pending", "kept");
        std::string why;
        EXPECT_FALSE(prefs.RestoreFrom(Copy(), &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(prefs.Get("coins"), "7");
        EXPECT_EQ(prefs.Get("pending"), "kept");
        EXPECT_EQ(prefs.PendingCount(), 1u);
    }
}

TEST_F(PreferencesBackupTest, AFailedBackupLeavesTheEarlierCopyWhole) {
    Preferences prefs = Preferences::Open(temp.Path());
    prefs.Set("coins", "1");
    ASSERT_TRUE(prefs.BackupTo(Copy()));
    const std::string earlier = ReadFile(Copy());
    prefs.Set("coins", "2");
    std::string why;
    // BackupTo does not create the missing folder, so it fails and gives a reason. The copy made
    // earlier must keep its bytes.
    EXPECT_FALSE(prefs.BackupTo(temp.Path() / "no such folder" / "backup.db", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadFile(Copy()), earlier);
    // A store with no file has nothing to copy.
    Preferences detached;
    // Aimed at the existing copy this time, so a backup that emptied its target before finding
    // nothing to copy would be caught.
    EXPECT_FALSE(detached.BackupTo(Copy(), &why));
    EXPECT_EQ(ReadFile(Copy()), earlier);
}

}  // namespace
}  // namespace engine
