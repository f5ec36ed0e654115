// The one start-up call of the program: a fresh profile folder holds the whole profile after it.
#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {
namespace {

TEST(ProfileStartupTest, FreshFolderHoldsEveryItemAndEveryRecord) {
    engine::test::TempFolder temp;
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
    ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    EXPECT_EQ(engine::Preferences::Default().PendingCount(), 0u);

    engine::Preferences onDisk = engine::Preferences::Open(temp.Path());
    EXPECT_EQ(onDisk.Count(), static_cast<size_t>(UserProfile::kItemCount));
    const DataEncryption& e = ProfileManager::dataEncryption();
    EXPECT_NE(e.Decrypt(onDisk.Get(e.Encrypt("player_gun_data"))).value_or(""), "");
    EXPECT_EQ(e.Decrypt(onDisk.Get(e.Encrypt("grenade_id"))), "500");

    PlayerRecords::Instance().playerResources.ReceiveGem(3);
    EXPECT_TRUE(ProfileStartup::Shutdown());
    ProfileManager::Clear();
    PlayerRecords::Instance().Clear();
}

}  // namespace
}  // namespace game
