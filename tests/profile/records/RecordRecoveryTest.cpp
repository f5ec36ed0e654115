// A record whose stored text cannot be read is recovered from its twin copy (or, in a profile
// from before twins, its last good copy), and the unreadable text is kept; nothing is lost
// silently.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "profile/records/ProfileWorld.h"
#include "profile/records/RecordStore.h"

namespace game {
namespace {

using RecoveryTest = test::ProfileWorld;

struct Damage {
    const char* name;
    // What replaces the stored text of the gun record.
    std::string (*make)(const DataEncryption& e, const std::string& stored);
};

// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
const Damage kDamages[] = {
    {"altered cipher",
     [](const DataEncryption&, const std::string& s) { return s.substr(0, s.size() - 6) + "AAAA=="; }},
    {"altered check", [](const DataEncryption&, const std::string& s) { return "0" + s.substr(1); }},
    {"not JSON", [](const DataEncryption& e, const std::string&) { return e.Encrypt("{\"0\":{\"id\":0,"); }},
    {"wrong shape", [](const DataEncryption& e, const std::string&) { return e.Encrypt("[1,2,3]"); }},
};
#pragma GCC diagnostic pop

TEST_F(RecoveryTest, DamagedRecordComesBackFromItsTwinWithTheNewestSave) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        records().playerGuns.ReceiveNewGun(1);
        records().playerGuns.ReceiveNewGun(2);
        StringProfileData& item = profile().playerGunData;
        const std::string damaged = damage.make(ProfileManager::dataEncryption(), item.StoredText());
        prefs.Set(item.encryptedTag(), damaged);
        ASSERT_TRUE(prefs.Save());

        engine::LogCapture log;
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(profile().playerGunData.loadState(), ProfileLoadState::Recovered);
        EXPECT_EQ(records().playerGuns.count(1), 1u);
        EXPECT_EQ(records().playerGuns.count(2), 1u) << "the twin holds the last save";
        EXPECT_EQ(profile().gunNormalId, 0);

        // The mended record is stored again, so the next launch reads it directly.
        log.Clear();
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(profile().playerGunData.loadState(), ProfileLoadState::Loaded);
        EXPECT_EQ(records().playerGuns.count(2), 1u);
        records().playerGuns.Remove(1);
        records().playerGuns.Remove(2);
    }
}

// A profile written before twins keeps each record's previous text as its last good copy: a
// record that reads from neither key falls back on it (the save before the last) and says so.
TEST_F(RecoveryTest, AnOlderProfilesLastGoodCopyIsStillRead) {
    records().playerGuns.ReceiveNewGun(1);
    StringProfileData& item = profile().playerGunData;
    const std::string earlier = item.StoredText();
    records().playerGuns.ReceiveNewGun(2);
    prefs.Set(RecordStore::BackupKey(item), earlier);
    prefs.Delete(item.encryptedTwinTag());
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::string damaged = "0" + item.StoredText().substr(1);
#pragma GCC diagnostic pop
    prefs.Set(item.encryptedTag(), damaged);
    ASSERT_TRUE(prefs.Save());

    engine::LogCapture log;
    ASSERT_TRUE(Relaunch());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "player_gun_data"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "recovered from its last good copy, the save before"));
    EXPECT_EQ(profile().playerGunData.loadState(), ProfileLoadState::OlderCopy);
    EXPECT_EQ(records().playerGuns.count(1), 1u);
    EXPECT_EQ(records().playerGuns.count(2), 0u) << "the last good copy is the save before the last";
    EXPECT_EQ(prefs.Get(RecordStore::UnreadableKey(profile().playerGunData)), damaged);

    // Saving again writes the twin and drops the older copy.
    records().playerGuns.ReceiveNewGun(2);
    EXPECT_FALSE(prefs.Has(RecordStore::BackupKey(profile().playerGunData)));
    EXPECT_EQ(prefs.Get(profile().playerGunData.encryptedTwinTag()), profile().playerGunData.StoredText());
}

TEST_F(RecoveryTest, WithoutACopyTheRecordStartsAgainButTheTextIsKept) {
    records().playerResources.ReceiveCoin(5);  // first save after seeding: the copy is the seed
    StringProfileData& item = profile().playerResourcesData;
    prefs.Delete(RecordStore::BackupKey(item));
    // Both copies are damaged.
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::string damaged = "0" + item.StoredText().substr(1);
#pragma GCC diagnostic pop
    prefs.Set(item.encryptedTag(), damaged);
    prefs.Set(item.encryptedTwinTag(), damaged);
    ASSERT_TRUE(prefs.Save());

    engine::LogCapture log;
    ASSERT_TRUE(Relaunch());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no readable last good copy"));
    EXPECT_EQ(profile().playerResourcesData.loadState(), ProfileLoadState::Reseeded);
    EXPECT_EQ(records().playerResources.coin, 1000);
    EXPECT_EQ(prefs.Get(RecordStore::UnreadableKey(profile().playerResourcesData)), damaged);
}

}  // namespace
}  // namespace game
