// The one start-up call of the program: a fresh profile folder holds the whole profile after it;
// the settings' backup and restore of that profile.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "progression/rewards/ProfileBackup.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {
namespace {

TEST(ProfileStartupTest, FreshFolderHoldsEveryItemAndEveryRecord) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    const int64_t writesBefore = ProfileManager::DiskWrites();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_EQ(engine::Preferences::Default().PendingCount(), 0u);
    // The whole new profile is one save: a crash during the first start keeps all of it or none.
    EXPECT_EQ(engine::Preferences::Default().SaveCount(), 1);
    EXPECT_EQ(ProfileManager::DiskWrites() - writesBefore, 1);

    engine::Preferences onDisk = engine::Preferences::Open(temp.Path());
    // Every item under its key and its twin's, and the profile's check value twice.
    EXPECT_EQ(onDisk.Count(), 2 * static_cast<size_t>(UserProfile::kItemCount) + 2);
    EXPECT_EQ(ProfileStartup::Report().notice, "") << "a new profile is no news";
    EXPECT_TRUE(ProfileStartup::Report().writable);
    const DataEncryption& e = ProfileManager::dataEncryption();
    EXPECT_NE(e.Decrypt(onDisk.Get(e.Encrypt("player_gun_data"))).value_or(""), "");
    EXPECT_EQ(e.Decrypt(onDisk.Get(e.Encrypt("grenade_id"))), "500");

    PlayerRecords::Instance().playerResources.ReceiveGem(3);
    EXPECT_TRUE(ProfileStartup::Shutdown());
    EXPECT_EQ(engine::Preferences::Default().Snapshots().size(), 1u) << "the exit takes a snapshot";
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

// Start-up's own fix-ups save records as they load (a won stage marks the early tutorials done):
// a record saved that way after a sound load is not damage and makes no notice.
TEST(ProfileStartupTest, ARecordStartUpSavesAfterASoundLoadIsNoNews) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    PlayerRecords::Instance().playerCampaignStageProgress.Put("1.1", std::vector<bool>{true, false, false});
    ProfileStartup::AfterRun();
    EXPECT_TRUE(ProfileStartup::Shutdown());
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    engine::Preferences::Default() = engine::Preferences();

    const int64_t savesBefore = engine::Preferences::Open(temp.Path()).SaveCount();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_TRUE(PlayerRecords::Instance().playerTutorials.IsCompletedStep(TutorialType::WorldMap));
    EXPECT_EQ(ProfileStartup::Report().notice, "");
    EXPECT_EQ(engine::Preferences::Default().SaveCount(), savesBefore + 1) << "start-up's fix-ups land as one save";
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

// A write that fails (here the file is held by another program) is told as start-up tells a
// profile that cannot be written, until a write goes through; what play used is kept meanwhile.
TEST(ProfileStartupTest, AFailedWriteIsShownUntilOneGoesThrough) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    ASSERT_TRUE(ProfileStartup::Report().writable);
    const int gems = PlayerRecords::Instance().playerResources.gem;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((temp.Path() / engine::Preferences::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        {
            ProfileSaveBatch play(ProfileSaveBatch::Commit::InBackground);
            PlayerRecords::Instance().playerResources.ReceiveGem(3);
        }
        EXPECT_FALSE(ProfileManager::Flush());
        EXPECT_FALSE(ProfileStartup::Report().writable);
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(ProfileManager::Flush());
    EXPECT_TRUE(ProfileStartup::Report().writable);
    EXPECT_EQ(engine::Preferences::Default().PendingCount(), 0u);

    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_EQ(PlayerRecords::Instance().playerResources.gem, gems + 3);
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

int Coins() { return PlayerRecords::Instance().playerResources.coin; }

TEST(ProfileBackupTest, BackupThenRestoreGivesBackTheEarlierRecordsAndTheyStayAfterARestart) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_FALSE(ProfileBackup::HasBackup());
    EXPECT_EQ(ProfileBackup::Restore().message, "There is no backup to restore.");

    PlayerRecords::Instance().playerResources.ReceiveCoin(250);
    const int backedUp = Coins();
    ProfileBackupResult made = ProfileBackup::Backup();
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.message, "Your game data has been backed up.");
    EXPECT_EQ(ProfileBackup::BackupFile().parent_path(), temp.Path() / "snapshots");

    PlayerRecords::Instance().playerResources.ReceiveCoin(1000);
    ASSERT_TRUE(ProfileManager::SaveAll());
    ASSERT_EQ(Coins(), backedUp + 1000);

    ProfileBackupResult restored = ProfileBackup::Restore();
    EXPECT_TRUE(restored.ok) << restored.message;
    EXPECT_EQ(restored.message, "Your game data has been restored from the backup.");
    EXPECT_EQ(Coins(), backedUp);

    // A restart reads the restored profile.
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_EQ(Coins(), backedUp);
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

TEST(ProfileBackupTest, ADamagedBackupIsRefusedAndTheProfileIsUnchanged) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    PlayerRecords::Instance().playerResources.ReceiveCoin(42);
    const int coins = Coins();
    std::filesystem::create_directories(temp.Path() / "snapshots");
    engine::test::WriteFile(temp.Path() / "snapshots" / "preferences-999.db", std::string(2048, 'z'));
    ProfileBackupResult r = ProfileBackup::Restore();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The backup could not be read. Your game data is unchanged.");
    EXPECT_EQ(Coins(), coins);
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_EQ(Coins(), coins);
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

}  // namespace
}  // namespace game
