// The profile on disk: a fresh install stores every item, values survive a relaunch, the
// settings pick the secrets, and a batch of saves is one flush.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/prefs/ProfileSettings.h"

namespace game {
namespace {

// Runs the profile items against a real store in a temporary folder. Open() stands for a launch:
// it clears the manager, reads the store back from the folder and gives the manager that store's
// address, so prefs may be replaced only after Clear(). Set() on an item stages rows in prefs, and
// they reach the disk when SaveAll() runs or, inside a ProfileSaveBatch, when the outermost batch
// ends. The ProfileSettings tests at the end stand apart and need just a config file and two
// environment variables.
class UserProfileTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { ProfileManager::Clear(); }
    void Open() {
        ProfileManager::Clear();
        prefs = engine::Preferences::Open(temp.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
    }
    // Tags are encrypted as well as values, so the lookup works only because encrypting one tag
    // twice gives the same key. A value that fails to decrypt comes back as "<unreadable>", which
    // keeps it apart from an item whose stored text is really empty.
    std::string Stored(const std::string& tag) {
        return ProfileManager::dataEncryption()
            .Decrypt(prefs.Get(ProfileManager::dataEncryption().Encrypt(tag)))
            .value_or("<unreadable>");
    }

    engine::test::TempFolder temp;
    engine::Preferences prefs;
};

TEST_F(UserProfileTest, FreshInstallStoresEveryItemWithItsDefault) {
    // Every item under its key and its twin's.
    EXPECT_EQ(prefs.Count(), 2 * static_cast<size_t>(UserProfile::kItemCount));
    ASSERT_TRUE(ProfileManager::SaveAll());
    // A second store opened on the same folder knows just what is on disk, so this count covers
    // the save itself and not rows held in memory.
    EXPECT_EQ(engine::Preferences::Open(temp.Path()).Count(), 2 * static_cast<size_t>(UserProfile::kItemCount));

    UserProfile& p = ProfileManager::userProfile();
    EXPECT_EQ(p.devazId, 0);
    EXPECT_EQ(p.gunNormalId, 0);
    EXPECT_EQ(p.gunSpecialId, -1);
    EXPECT_EQ(p.grenadeId, 500);
    EXPECT_EQ(p.meleeWeaponId, 600);
    EXPECT_EQ(p.getDailyGiftDay, 1);
    EXPECT_EQ(Stored("gun_special_id"), "-1");
    EXPECT_EQ(Stored("data_last_login"), "1991-11-09 00:00:00");
    EXPECT_EQ(Stored("player_grenades_data"), "");
    EXPECT_EQ(Stored("music_volume"), "1");
    EXPECT_EQ(Stored("is_first_buy_gem_100"), "False");
    EXPECT_EQ(p.GetRawUserProfile().isClaimedRank6, false);
}

TEST_F(UserProfileTest, ChangesAreDurableAfterSaveAllOnly) {
    ProfileManager::SaveAll();
    UserProfile& p = ProfileManager::userProfile();
    // The item already holds its default of 1, and setting an equal value stages no row.
    p.musicVolume.Set(1.0f);
    EXPECT_EQ(prefs.PendingCount(), 0u);
    p.musicVolume.Set(0.3f);
    p.devazId.Set(2);
    EXPECT_EQ(prefs.PendingCount(), 4u) << "two items, each with its twin";

    Open();  // relaunch without a flush: the changes are gone
    EXPECT_EQ(ProfileManager::userProfile().musicVolume, 1.0f);
    ProfileManager::userProfile().musicVolume.Set(0.3f);
    ASSERT_TRUE(ProfileManager::SaveAll());
    Open();
    EXPECT_EQ(ProfileManager::userProfile().musicVolume, 0.3f);
    EXPECT_EQ(prefs.PendingCount(), 0u) << "a relaunch finds every item and writes nothing";
}

TEST_F(UserProfileTest, ResetToSetsEveryItemFromPlainValues) {
    RawUserProfile raw = ProfileManager::userProfile().GetRawUserProfile();
    raw.playerProfile = "{\"level\":3,\"exp\":400}";
    raw.dateGetGift = MakeProfileDateTime(2025, 5, 1, 10, 0, 0);
    raw.isShowRateMap2 = true;
    // raw began as a copy of the current profile, so Load() changes the three edited items and
    // leaves the others as they were; that is why grenadeId still reads 500 in the JSON below.
    ProfileManager::Load(raw);
    ProfileManager::SaveAll();
    Open();
    RawUserProfile back = ProfileManager::userProfile().GetRawUserProfile();
    EXPECT_EQ(back.playerProfile, raw.playerProfile);
    EXPECT_EQ(back.dateGetGift, raw.dateGetGift);
    EXPECT_TRUE(back.isShowRateMap2);
    const std::string json = ProfileManager::userProfile().GetRawUserProfileJsonString();
    EXPECT_NE(json.find("\"dateGetGift\":\"2025-05-01 10:00:00\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"grenadeId\":500"), std::string::npos);
}

TEST_F(UserProfileTest, ABatchFlushesOnceAtItsEnd) {
    ProfileManager::SaveAll();
    {
        ProfileSaveBatch batch;
        ProfileManager::userProfile().countShareFacebook.Set(1);
        ProfileManager::SaveAll();
        {
            ProfileSaveBatch inner;
            ProfileManager::userProfile().countPlayTournament.Set(2);
            ProfileManager::SaveAll();
        }
        EXPECT_EQ(prefs.PendingCount(), 4u) << "the inner batch waits for the outer one";
    }
    EXPECT_EQ(prefs.PendingCount(), 0u);
    // Both items went out in one save: 2 items with 2 rows each make 4. Had each batch flushed for
    // itself, the last save would have held 2.
    EXPECT_EQ(prefs.LastSaveRowCount(), 4u);
}

TEST_F(UserProfileTest, DifferentSecretsReadTheProfileAsDefaults) {
    ProfileManager::userProfile().grenadeId.Set(501);
    ProfileManager::SaveAll();
    ProfileManager::Clear();
    prefs = engine::Preferences::Open(temp.Path());
    // Only the pass phrase differs from the one 501 was saved under, and that is enough for the
    // item to fall back to 500.
    ProfileManager::Init("other", "Hw4RbLp8", &prefs);
    EXPECT_EQ(ProfileManager::userProfile().grenadeId, 500);
}

TEST(ProfileSettingsTest, ConfigFileThenEnvironment) {
    engine::test::TempFolder temp;
    const auto file = temp.Path() / "config.json";
    // The environment wins over the file, so a variable left over from the shell would hide what
    // the file gives.
    unsetenv("RUSHFIRE_PROFILE_PASS_PHRASE");
    unsetenv("RUSHFIRE_PROFILE_SALT");

    // The file does not exist yet, so both defaults apply.
    ProfileSettings none = ProfileSettings::Read(file);
    EXPECT_EQ(none.passPhrase, "qjv");
    EXPECT_EQ(none.salt, "Hw4RbLp8");

    engine::test::WriteFile(file, R"({"serviceHost": "x", "profilePassPhrase": "abc", "profileSalt": 5})");
    ProfileSettings some = ProfileSettings::Read(file);
    EXPECT_EQ(some.passPhrase, "abc");
    EXPECT_EQ(some.salt, "Hw4RbLp8") << "a member of the wrong kind keeps the default";

    engine::test::WriteFile(file, "{ not json");
    // Text that does not parse gives the defaults again; nothing is kept from the earlier read of
    // "abc".
    EXPECT_EQ(ProfileSettings::Read(file).passPhrase, "qjv");

    setenv("RUSHFIRE_PROFILE_SALT", "pepper", 1);
    EXPECT_EQ(ProfileSettings::Read(file).salt, "pepper");
    // The environment belongs to the whole process, so a variable left set would reach the tests
    // that run after this one.
    unsetenv("RUSHFIRE_PROFILE_SALT");
}

TEST(ProfileSettingsTest, ShippedConfigHoldsTheDefaults) {
    unsetenv("RUSHFIRE_PROFILE_PASS_PHRASE");
    unsetenv("RUSHFIRE_PROFILE_SALT");
    const char* assets = std::getenv("RUSHFIRE_ASSETS");
    // The variable must name the folder that holds config.json. The assertion stops the test here
    // because a path cannot be built from a null pointer.
    ASSERT_NE(assets, nullptr);
    ProfileSettings shipped = ProfileSettings::Read(std::filesystem::path(assets) / "config.json");
    EXPECT_EQ(shipped.passPhrase, ProfileSettings::kDefaultPassPhrase);
    EXPECT_EQ(shipped.salt, ProfileSettings::kDefaultSalt);
}

}  // namespace
}  // namespace game
