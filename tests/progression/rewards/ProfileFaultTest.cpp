// Start-up over a damaged profile: a real profile with known progress (a won stage and coins, a
// snapshot at the run's end, then one more stage and more coins) is damaged on disk in one way per
// row, and the game starts on it. Every row: the game starts, one notice names the fault, the
// damaged bytes are kept aside, and the progress read back is the newest state any copy holds.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/prefs/ProfileSettings.h"
#include "profile/records/PlayerRecords.h"
#include "progression/rewards/ProfileBackup.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::test::ReadFile;
using engine::test::WriteFile;

constexpr int kCoinsAtSnapshot = 500;
constexpr int kCoinsAfter = 250;

struct Progress {
    int coins = 0;
    bool won11 = false;
    bool won12 = false;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{coins " << p.coins << ", 1.1 " << p.won11 << ", 1.2 " << p.won12 << "}";
}

Progress ReadBack() {
    PlayerRecords& r = PlayerRecords::Instance();
    auto won = [&](const char* stage) {
        std::vector<bool> stars = r.playerCampaignStageProgress.GetProgress(stage);
        return !stars.empty() && stars[0];
    };
    return {r.playerResources.coin, won("1.1"), won("1.2")};
}

void CloseProfile() {
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    engine::Preferences::Default() = engine::Preferences();  // closes the file (and folds in its -wal)
}

// Which state a row reads back: the newest, the snapshot's, or the newest with the coins record
// (the one record that was damaged beyond its twin) as the snapshot holds it.
enum class Expect { Newest, Snapshot, CoinsFromSnapshot };

class ProfileFaultTest : public ::testing::Test {
protected:
    void SetUp() override { CloseProfile(); }
    void TearDown() override {
        CloseProfile();
        chmod(folder.Path().c_str(), 0755);
    }

    fs::path Db() const { return folder.Path() / engine::Preferences::kFileName; }

    // First start, a won stage and coins, the run's snapshot; the game is closed and started
    // again, then one more stage and more coins: the newest state is past the newest snapshot.
    // Leaves the profile open.
    void WriteProfile() {
        ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
        PlayerRecords& r = PlayerRecords::Instance();
        firstRun = ReadBack();
        r.playerCampaignStageProgress.Put("1.1", std::vector<bool>{true, false, false});
        r.playerResources.ReceiveCoin(kCoinsAtSnapshot);
        ProfileStartup::AfterRun();
        snapshot = ReadBack();
        CloseProfile();
        ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
        ASSERT_EQ(ReadBack(), snapshot);
        r.playerCampaignStageProgress.Put("1.2", std::vector<bool>{true, false, false});
        r.playerResources.ReceiveCoin(kCoinsAfter);
        newest = ReadBack();
        ASSERT_EQ(engine::Preferences::Default().Snapshots().size(), 1u);
        ASSERT_NE(snapshot, newest);
    }

    Progress Expected(Expect e) const {
        if (e == Expect::Newest) return newest;
        if (e == Expect::Snapshot) return snapshot;
        return {snapshot.coins, newest.won11, newest.won12};
    }

    // The stored text of a profile item as it lies in the open store.
    std::string StoredOf(const std::string& tag) const {
        const DataEncryption& e = ProfileManager::dataEncryption();
        return engine::Preferences::Default().Get(e.Encrypt(tag));
    }

    engine::test::TempFolder folder;
    Progress firstRun, snapshot, newest;
};

void FlipBit(const fs::path& file, std::size_t offset, int bit) {
    std::string bytes = ReadFile(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
    WriteFile(file, bytes);
}

// Flips one bit of the first place `text` lies in the file.
void FlipInside(const fs::path& file, const std::string& text, std::size_t at) {
    const std::size_t found = ReadFile(file).find(text);
    ASSERT_NE(found, std::string::npos) << "the text is not in the file";
    FlipBit(file, found + at, 0);
}

void Truncate(const fs::path& file, std::size_t size) {
    WriteFile(file, ReadFile(file).substr(0, size));
}

struct Fault {
    const char* name;
    // Damages the closed profile in `folder`, given the key and stored text of the resources
    // record (the coins) as the profile last saved them.
    void (*damage)(const fs::path& folder, const std::string& resourcesKey, const std::string& resourcesValue);
    Expect expect;
    const char* notice;   // a piece of the one notice
    bool keptAside;       // the damaged file is kept aside, byte for byte
};

const Fault kFaults[] = {
    {"header byte 18 flipped (writes refused)",
     [](const fs::path& f, const std::string&, const std::string&) { FlipBit(f / "preferences.db", 18, 0); },
     Expect::Newest, "refuses to be written", true},
    {"header byte 19 flipped (not a database)",
     [](const fs::path& f, const std::string&, const std::string&) { FlipBit(f / "preferences.db", 19, 0); },
     Expect::Snapshot, "could not be read", true},
    {"header magic damaged",
     [](const fs::path& f, const std::string&, const std::string&) { FlipBit(f / "preferences.db", 3, 2); },
     Expect::Snapshot, "could not be read", true},
    {"header page size damaged",
     [](const fs::path& f, const std::string&, const std::string&) { FlipBit(f / "preferences.db", 16, 0); },
     Expect::Snapshot, "could not be read", true},
    {"header freelist damaged",
     [](const fs::path& f, const std::string&, const std::string&) { FlipBit(f / "preferences.db", 32, 0); },
     Expect::Newest, "Every entry was read", true},
    {"truncated to 0 bytes",
     [](const fs::path& f, const std::string&, const std::string&) { Truncate(f / "preferences.db", 0); },
     Expect::Snapshot, "empty (0 bytes)", true},
    {"truncated to 1 byte",
     [](const fs::path& f, const std::string&, const std::string&) { Truncate(f / "preferences.db", 1); },
     Expect::Snapshot, "could not be read", true},
    {"truncated to 100 bytes",
     [](const fs::path& f, const std::string&, const std::string&) { Truncate(f / "preferences.db", 100); },
     Expect::Snapshot, "could not be read", true},
    {"truncated to one page",
     [](const fs::path& f, const std::string&, const std::string&) { Truncate(f / "preferences.db", 4096); },
     Expect::Snapshot, "could not be read", true},
    {"truncated to half",
     [](const fs::path& f, const std::string&, const std::string&) {
         Truncate(f / "preferences.db", fs::file_size(f / "preferences.db") / 2);
     },
     Expect::Snapshot, "could not be read", true},
    {"truncated by its last page",
     [](const fs::path& f, const std::string&, const std::string&) {
         Truncate(f / "preferences.db", fs::file_size(f / "preferences.db") - 4096);
     },
     Expect::Snapshot, "could not be read", true},
    {"a row's key flipped",
     [](const fs::path& f, const std::string& key, const std::string&) { FlipInside(f / "preferences.db", key, 40); },
     Expect::Newest, "player_resources_data read from its twin copy", true},
    {"a row's value flipped",
     [](const fs::path& f, const std::string& key, const std::string& value) {
         // The live row is rewritten with one bit flipped (the file also holds stale copies of
         // earlier values in its free space, which a flip there would leave unread).
         std::string flipped = value;
         flipped[40] = static_cast<char>(flipped[40] ^ 1);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open((f / "preferences.db").c_str(), &db), SQLITE_OK);
         const std::string sql = "UPDATE preferences SET value = '" + flipped + "' WHERE key = '" + key + "'";
         EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_changes(db), 1);
         sqlite3_close(db);
     },
     Expect::Newest, "player_resources_data read from its twin copy", true},
    {"a twin's value flipped",
     [](const fs::path& f, const std::string&, const std::string& value) {
         const DataEncryption e(ProfileSettings::kDefaultPassPhrase, ProfileSettings::kDefaultSalt);
         std::string flipped = value;
         flipped[40] = static_cast<char>(flipped[40] ^ 1);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open((f / "preferences.db").c_str(), &db), SQLITE_OK);
         const std::string sql = "UPDATE preferences SET value = '" + flipped + "' WHERE key = '" +
                                 e.Encrypt("player_resources_data#twin") + "'";
         EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_changes(db), 1);
         sqlite3_close(db);
     },
     Expect::Newest, "the twin copy of player_resources_data written again", true},
    {"a saved record gone from both its keys",
     [](const fs::path& f, const std::string& key, const std::string&) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open((f / "preferences.db").c_str(), &db), SQLITE_OK);
         // Every row of the item: its key and its twin (the stored value is the same in both).
         const std::string sql = "DELETE FROM preferences WHERE value = (SELECT value FROM preferences WHERE key = '" +
                                 key + "')";
         EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_changes(db), 2);
         sqlite3_close(db);
     },
     Expect::CoinsFromSnapshot, "player_resources_data taken from the newest snapshot", true},
};

TEST_F(ProfileFaultTest, EachDamageIsNamedKeptAsideAndMendedFromTheNewestCopy) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        WriteProfile();
        const DataEncryption& e = ProfileManager::dataEncryption();
        const std::string key = e.Encrypt("player_resources_data");
        const std::string value = StoredOf("player_resources_data");
        CloseProfile();
        fault.damage(folder.Path(), key, value);
        const std::string damaged = ReadFile(Db());

        ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
        const ProfileStartupReport report = ProfileStartup::Report();
        EXPECT_NE(report.notice.find(fault.notice), std::string::npos) << report.notice;
        EXPECT_TRUE(report.writable);
        EXPECT_EQ(ReadBack(), Expected(fault.expect));
        if (fault.keptAside) {
            const fs::path aside = Db().string() + ".corrupt-1";
            EXPECT_NE(report.notice.find(aside.string()), std::string::npos) << report.notice;
            EXPECT_TRUE(ReadFile(aside) == damaged) << "the file kept aside differs from the damaged one";
        }
        if (fault.expect != Expect::Newest) {
            EXPECT_TRUE(report.notice.find("snapshot") != std::string::npos) << report.notice;
            EXPECT_TRUE(report.notice.find("lost") != std::string::npos) << "what was lost: " << report.notice;
        }

        // The mended profile is whole: the next start finds nothing to say and the same progress.
        CloseProfile();
        ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
        EXPECT_EQ(ProfileStartup::Report().notice, "");
        EXPECT_EQ(ReadBack(), Expected(fault.expect));
        CloseProfile();
    }
}

// A kill right after a save leaves the save in the -wal beside the file; deleting that -wal
// takes the save with it. The file then holds fewer saves than were made: the newest snapshot
// is put back, and the notice says how many saves are lost.
TEST_F(ProfileFaultTest, AMissingWriteAheadLogAfterAKillIsNoticedAndTheNewestSnapshotPutBack) {
    WriteProfile();
    // What a killed process leaves: the file and its -wal as they are while it runs; then the
    // -wal is deleted.
    engine::test::TempFolder killed;
    for (const char* name : {"preferences.db", "preferences.db-wal", "preferences.db.saves"})
        fs::copy_file(folder.Path() / name, killed.Path() / name);
    fs::remove(killed.Path() / "preferences.db-wal");
    fs::copy(folder.Path() / "snapshots", killed.Path() / "snapshots");
    CloseProfile();
    const std::string found = ReadFile(killed.Path() / "preferences.db");

    ASSERT_TRUE(ProfileStartup::Run(killed.Path().string()));
    const std::string notice = ProfileStartup::Report().notice;
    EXPECT_NE(notice.find("lost its last saves"), std::string::npos) << notice;
    EXPECT_NE(notice.find("-wal"), std::string::npos) << notice;
    EXPECT_NE(notice.find("are lost"), std::string::npos) << notice;
    EXPECT_EQ(ReadBack(), snapshot);
    EXPECT_TRUE(ReadFile(killed.Path() / "preferences.db.corrupt-1") == found);
    CloseProfile();
}

// A profile that can be read but not written is played with the warning that progress is not
// kept; no save claims otherwise, and the file is left as it was.
TEST_F(ProfileFaultTest, AProfileThatCannotBeWrittenIsPlayedWithAWarning) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& folder);
        bool asRoot;  // the case holds even for a user whom no permission stops
        Expect expect;
    };
    const Case cases[] = {
        {"read-only folder", [](const fs::path& f) { chmod(f.c_str(), 0555); }, false, Expect::Newest},
        {"a folder where the file should be",
         [](const fs::path& f) {
             fs::rename(f / "preferences.db", f / "elsewhere.db");
             fs::create_directory(f / "preferences.db");
         },
         true, Expect::Snapshot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        WriteProfile();
        CloseProfile();
        c.make(folder.Path());
        if (!c.asRoot && access(folder.Path().c_str(), W_OK) == 0) {
            chmod(folder.Path().c_str(), 0755);
            continue;  // root writes anyway: nothing to show
        }
        ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
        const ProfileStartupReport report = ProfileStartup::Report();
        EXPECT_FALSE(report.writable);
        EXPECT_NE(report.notice.find("progress will not be kept"), std::string::npos) << report.notice;
        EXPECT_EQ(ReadBack(), Expected(c.expect));
        PlayerRecords::Instance().playerResources.ReceiveCoin(1);
        EXPECT_FALSE(ProfileManager::SaveAll()) << "a save that cannot be made is no success";
        const ProfileBackupResult backup = ProfileBackup::Backup();
        EXPECT_FALSE(backup.ok);
        EXPECT_EQ(backup.message, "The backup could not be made. Your game data is unchanged.");
        CloseProfile();
        chmod(folder.Path().c_str(), 0755);
    }
}

// A build with another pass phrase reads none of the profile's keys: it says so, writes nothing
// (no second set of keys beside the first), and the right pass phrase finds everything again.
TEST_F(ProfileFaultTest, AnotherPassPhraseLeavesTheProfileUntouched) {
    WriteProfile();
    CloseProfile();
    const std::string before = ReadFile(Db());
    const std::size_t snapshots = engine::Preferences::Open(folder.Path()).Snapshots().size();
    {
        setenv("RUSHFIRE_PROFILE_PASS_PHRASE", "another phrase", 1);
        const bool started = ProfileStartup::Run(folder.Path().string());
        unsetenv("RUSHFIRE_PROFILE_PASS_PHRASE");
        ASSERT_TRUE(started);
    }
    const ProfileStartupReport report = ProfileStartup::Report();
    EXPECT_NE(report.notice.find("another pass phrase"), std::string::npos) << report.notice;
    EXPECT_NE(report.notice.find("progress will not be kept"), std::string::npos) << report.notice;
    EXPECT_FALSE(report.writable);
    EXPECT_EQ(ReadBack(), firstRun);
    PlayerRecords::Instance().playerResources.ReceiveCoin(7);
    EXPECT_FALSE(ProfileStartup::Shutdown());
    CloseProfile();
    EXPECT_TRUE(ReadFile(Db()) == before) << "nothing was written over the profile";
    EXPECT_EQ(engine::Preferences::Open(folder.Path()).Snapshots().size(), snapshots);

    ASSERT_TRUE(ProfileStartup::Run(folder.Path().string()));
    EXPECT_EQ(ProfileStartup::Report().notice, "");
    EXPECT_EQ(ReadBack(), newest);
}

}  // namespace
}  // namespace game
