// The store's writer thread: hand-overs land in order, reads see them at once, a failure is kept
// and reported, and every path that copies or replaces the file waits for the writer first.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// The store writer threads of this process (by the name they give themselves).
int Threads() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "store writer") ++count;
        }
        closedir(dir);
    }
    return count;
}

class PreferencesWriterTest : public ::testing::Test {
protected:
    std::filesystem::path DbFile() const { return temp.Path() / Preferences::kFileName; }
    Preferences Reopen() const { return Preferences::Open(temp.Path()); }

    TempFolder temp;
    LogCapture log;
};

// A sequence of hand-overs (sets, deletes, a wipe) ends as the same state a synchronous save of
// the same changes gives, each hand-over numbered as a save of its own.
TEST_F(PreferencesWriterTest, HandOversLandInOrderAndReadsSeeThemAtOnce) {
    struct Step {
        const char* what;
        void (*change)(Preferences&);
    };
    const Step steps[] = {
        {"first keys", [](Preferences& p) { p.Set("coins", "100"), p.Set("gems", "5"), p.Set("stage", "1.1"); }},
        {"a change and a delete", [](Preferences& p) { p.Set("coins", "90"), p.Delete("gems"); }},
        {"a wipe, then new keys", [](Preferences& p) { p.DeleteAll(), p.Set("stage", "1.2"), p.Set("medals", "3"); }},
        {"a key back", [](Preferences& p) { p.Set("gems", "6"); }},
        {"the same value again", [](Preferences& p) { p.Set("gems", "6"); }},
    };
    const int before = Threads();
    Preferences background = Reopen();
    // The same changes saved at once, to compare with; they are made after the hand-overs, so
    // the writer has a queue.
    Preferences sync = Preferences::Open(temp.Path() / "sync");
    int handOvers = 0;
    for (const Step& step : steps) {
        step.change(background);
        if (background.PendingCount() > 0) ++handOvers;
        ASSERT_TRUE(background.SaveInBackground()) << step.what;
        EXPECT_EQ(background.PendingCount(), 0u);
        step.change(sync);
        EXPECT_EQ(background.Values(), sync.Values()) << step.what << ": reads see the hand-over at once";
    }
    ASSERT_TRUE(sync.Save());
    EXPECT_EQ(Threads(), before + 1) << "one writer thread";
    ASSERT_TRUE(background.WaitForWrites());
    EXPECT_FALSE(background.WritesInFlight());
    EXPECT_EQ(background.BackgroundSaves(), handOvers);
    EXPECT_EQ(background.SaveCount(), handOvers);
    EXPECT_TRUE(background.IsWritable());
    const auto expected = sync.Values();
    background = Preferences();
    EXPECT_EQ(Threads(), before) << "the writer ends with its store";
    Preferences reopened = Reopen();
    EXPECT_EQ(reopened.Values(), expected);
    EXPECT_EQ(reopened.SaveCount(), handOvers);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A store saved only at once never starts a thread.
    reopened.Set("coins", "1");
    ASSERT_TRUE(reopened.Save());
    EXPECT_EQ(Threads(), before);
}

// The writer cannot write (another program holds the file): the hand-over's changes are taken
// back, nothing after them lands before them, the failure is logged and answered by the next
// call, and the next save that can write lands all of it.
TEST_F(PreferencesWriterTest, AFailedHandOverIsKeptAndReportedNeverLost) {
    Preferences prefs = Reopen();
    prefs.Set("coins", "100");
    ASSERT_TRUE(prefs.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.Set("coins", "250");
    EXPECT_TRUE(prefs.SaveInBackground()) << "handed over; the writer finds the lock";
    prefs.Set("gems", "7");
    EXPECT_TRUE(prefs.SaveInBackground()) << "queued behind the first";
    // The writer's failure shows at once, and answers the next call.
    for (int i = 0; i < 1000 && prefs.IsWritable(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(prefs.IsWritable());
    prefs.Set("stage", "1.2");
    EXPECT_FALSE(prefs.SaveInBackground()) << "the earlier hand-over failed; handed over again with this one";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "background save"));
    EXPECT_FALSE(prefs.WaitForWrites()) << "failed again";
    EXPECT_EQ(prefs.PendingCount(), 3u) << "every hand-over's changes are kept";
    EXPECT_EQ(prefs.Get("coins"), "250");

    // Still locked: a save at once fails as well, and keeps everything.
    prefs.Set("medals", "1");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 4u);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.SaveInBackground());
    ASSERT_TRUE(prefs.WaitForWrites());
    EXPECT_TRUE(prefs.IsWritable());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    prefs = Reopen();
    EXPECT_EQ(prefs.Get("coins"), "250");
    EXPECT_EQ(prefs.Get("gems"), "7");
    EXPECT_EQ(prefs.Get("medals"), "1");
    EXPECT_EQ(prefs.Get("stage"), "1.2");
}

// Snapshot, backup, restore and a save at once come after every hand-over made before them.
TEST_F(PreferencesWriterTest, CopiesAndRestoresWaitForTheWriter) {
    Preferences prefs = Reopen();
    prefs.Set("coins", "100");
    ASSERT_TRUE(prefs.SaveInBackground());
    ASSERT_TRUE(prefs.TakeSnapshot());
    ASSERT_EQ(prefs.Snapshots().size(), 1u);
    EXPECT_EQ(Preferences::ReadCopy(prefs.Snapshots().front().file)->at("coins"), "100");
    EXPECT_EQ(prefs.Snapshots().front().saves, prefs.SaveCount());

    prefs.Set("coins", "200");
    ASSERT_TRUE(prefs.SaveInBackground());
    const std::filesystem::path copy = temp.Path() / "backup.db";
    ASSERT_TRUE(prefs.BackupTo(copy));
    EXPECT_EQ(Preferences::ReadCopy(copy)->at("coins"), "200");

    // Hand-overs the writer has not started land with the save at once, in one transaction.
    for (int i = 0; i < 20; ++i) {
        prefs.Set("coins", std::to_string(300 + i));
        ASSERT_TRUE(prefs.SaveInBackground());
    }
    prefs.Set("paid", "yes");
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.WritesInFlight());
    EXPECT_EQ(Reopen().Get("coins"), "319");

    prefs.Set("coins", "999");
    ASSERT_TRUE(prefs.SaveInBackground());
    std::string why;
    ASSERT_TRUE(prefs.RestoreFrom(copy, &why)) << why;
    EXPECT_EQ(prefs.Get("coins"), "200");
    EXPECT_FALSE(prefs.Has("paid"));
    prefs.Set("after", "restore");
    ASSERT_TRUE(prefs.SaveInBackground());
    ASSERT_TRUE(prefs.WaitForWrites());
    Preferences reopened = Reopen();
    EXPECT_EQ(reopened.Get("coins"), "200") << "the hand-over before the restore does not come back";
    EXPECT_EQ(reopened.Get("after"), "restore");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A store that cannot save answers a hand-over at once, as Save() does, with no thread.
TEST_F(PreferencesWriterTest, AStoreThatCannotSaveAnswersAtOnce) {
    const int before = Threads();
    Preferences none;
    none.Set("coins", "1");
    EXPECT_FALSE(none.SaveInBackground());
    EXPECT_EQ(none.PendingCount(), 1u);
    Preferences held = Reopen();
    held.HoldSaves("another pass phrase");
    held.Set("coins", "1");
    EXPECT_FALSE(held.SaveInBackground());
    EXPECT_TRUE(held.WaitForWrites()) << "nothing was handed over";
    EXPECT_EQ(Threads(), before);
}

}  // namespace
}  // namespace engine
