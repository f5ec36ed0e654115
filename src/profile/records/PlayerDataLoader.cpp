/*
 * Fills the in-memory player records from the profile's text items at start-up, and reseeds them
 * for a reset or the maximum data set. Each record is read through RecordStore with a parser bound
 * to that record and its item. When an owned list starts afresh, the matching equipped id is set
 * as well, so that the two agree. Order matters: the later fix-ups read records loaded earlier,
 * and the first failure ends the sequence. The public methods hold a ProfileSaveBatch for their
 * whole run.
 */
#include "profile/records/PlayerDataLoader.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordStore.h"
#include "profile/records/StaticLookup.h"

namespace game {

namespace {

// Makes the callback with which RecordStore turns an item's text into a record. Both are captured
// by reference, so the callback must not outlive either of them. The item's tag is passed along to
// the parser with the text.
template <class R>
RecordStore::Parse ParserOf(R& record, const StringProfileData& item) {
    return [&record, &item](std::string_view text, std::string& error) {
        return ParseRecordText(text, item.tag(), record, error);
    };
}

template <class R>
void LogRecord(const char* prefix, const R& record) {
    // Tested before the text is built, so a large record is not serialised for a line that would
    // not be logged.
    if (engine::Log::Verbose()) engine::Log::Info(prefix + RecordJsonText(record));
}

// One record: stored text, last good copy or seed. Seeded() tells whether it started afresh.
template <class R>
RecordOrigin LoadOne(R& record, StringProfileData& item, const char* seedPath, const char* logPrefix) {
    RecordOrigin origin = RecordStore::Load(item, seedPath, ParserOf(record, item));
    if (origin != RecordOrigin::Failed) LogRecord(logPrefix, record);
    // The origin is passed on because callers must tell a fresh seed from recovered data: only the
    // seed resets the equipped ids.
    return origin;
}

// For the reset and maximum-data paths, where the packaged resource has to replace the player's
// data. LoadOne would not do there, as it can settle on the stored text.
template <class R>
bool SeedOne(R& record, StringProfileData& item, const char* path, const char* logPrefix) {
    if (!RecordStore::LoadResource(item, path, ParserOf(record, item))) return false;
    LogRecord(logPrefix, record);
    return true;
}

// Loads the stage record, converting the older record first if its item still holds text. A
// successful conversion replaces whatever the stage item held. With the older item empty, loading
// is the same as for the other records, seed included.
bool LoadCampaignProgress(PlayerRecords& records, UserProfile& profile) {
    StringProfileData& older = profile.playerCampaignProgessData;
    StringProfileData& stages = profile.playerCampaignStageProgessData;
    if (!older.data().empty()) {
        std::string error;
        if (ParseRecordText(older.data(), older.tag(), records.playerCampaignProgress, error)) {
            LogRecord("PlayerCampaignProgress OLD=", records.playerCampaignProgress);
            // The record has to be filled first, because the text stored for it below is made from
            // it.
            RecordAccess::Load(records.playerCampaignStageProgress, records.playerCampaignProgress.Convert());
            // An empty item marks the conversion as done. If the text stayed, the next start would
            // convert it again and overwrite stage progress made since.
            older.Set("");
            stages.Set(RecordJsonText(records.playerCampaignStageProgress));
            LogRecord("PlayerCampaignProgress=", records.playerCampaignStageProgress);
            return true;
        }
        // Keep the text that could not be converted before the item is emptied.
        engine::Log::Error("[LoadPlayerData] " + older.tag() + " does not parse: " + error);
        // The text moves to the key UnreadableKey gives for this item. Loading then goes on with
        // the stage item, so an unreadable older record does not by itself make start-up fail.
        older.preferences().Set(RecordStore::UnreadableKey(older), older.StoredText());
        older.Set("");
    }
    return LoadOne(records.playerCampaignStageProgress, stages,
                   StaticValue::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA,
                   "PlayerCampaignProgress=") != RecordOrigin::Failed;
}

// Marks tutorials as complete when the player's progress shows they are past them. It reads the
// campaign, soldier and gun records and writes the tutorial record, so it has to run after all
// four are loaded; a later tutorial load would replace the steps set here. Steps are only ever
// set, never cleared.
void InferTutorialSteps(PlayerRecords& records, UserProfile& profile) {
    PlayerTutorialRecord& tutorials = records.playerTutorials;
    if (!records.playerCampaignStageProgress.empty()) {
        tutorials.SetComplete(TutorialType::WorldMap);
        tutorials.SetComplete(TutorialType::Booster);
        tutorials.SetComplete(TutorialType::ActionInGame);
    }
    // GetDevazLevel answers 1 for a soldier that is not listed, so a missing one does not count as
    // levelled up.
    if (records.playerDevaz.GetDevazLevel(profile.devazId) >= 2) tutorials.SetComplete(TutorialType::Character);
    // The count test must come first, since at() throws for a gun the player does not own.
    const bool uziUpgraded = records.playerGuns.count(StaticValue::GUN_ID_UZI) != 0 &&
                             records.playerGuns.at(StaticValue::GUN_ID_UZI).level != 1;
    if (uziUpgraded || records.playerGuns.count(StaticValue::GUN_ID_KAME_POWER) != 0)
        tutorials.SetComplete(TutorialType::Weapon);
}

}  // namespace

// A failure returns before the final SaveAll, and the records loaded up to then stay filled in
// memory. A caller that gets false therefore has a partly loaded set.
bool PlayerDataLoader::LoadPlayerData() {
    PlayerRecords& r = PlayerRecords::Instance();
    UserProfile& p = ProfileManager::userProfile();
    // Everything start-up writes (seeds, recoveries, fix-ups) lands in one flush.
    ProfileSaveBatch batch;
    using SV = StaticValue;

    if (LoadOne(r.playerProfile, p.playerProfile, SV::PATH_JSON_NEW_PLAYER_PROFILE, "PlayerProfile=") ==
        RecordOrigin::Failed)
        return false;
    if (LoadOne(r.playerResources, p.playerResourcesData, SV::PATH_JSON_NEW_PLAYER_RESOURCES_DATA,
                "PlayerResources=") == RecordOrigin::Failed)
        return false;

    RecordOrigin origin =
        LoadOne(r.playerDevaz, p.playerDevazData, SV::PATH_JSON_NEW_PLAYER_DEVAZ_DATA, "PlayerDevaz=");
    if (origin == RecordOrigin::Failed) return false;
    // Only a fresh seed resets the id. A record read from its stored text or last good copy still
    // goes with the soldier the player had chosen.
    if (origin == RecordOrigin::Seeded) p.devazId.Set(SV::DEVAZ_ID_JOHN);

    if (LoadOne(r.playerDevazSkills, p.playerDevazSkillData, SV::PATH_JSON_NEW_PLAYER_DEVAZ_SKILL_DATA,
                "PlayerDevazSkills=") == RecordOrigin::Failed)
        return false;

    origin = LoadOne(r.playerGuns, p.playerGunData, SV::PATH_JSON_NEW_PLAYER_GUN_DATA, "PlayerGuns=");
    if (origin == RecordOrigin::Failed) return false;
    if (origin == RecordOrigin::Seeded) {
        p.gunNormalId.Set(SV::GUN_ID_UZI);
        // The same value as this item's default in USER_PROFILE_ITEMS.
        p.gunSpecialId.Set(-1);
    }

    origin = LoadOne(r.playerGrenades, p.playerGrenadeData, SV::PATH_JSON_NEW_PLAYER_GRENADE_DATA, "PlayerGrenades=");
    if (origin == RecordOrigin::Failed) return false;
    if (origin == RecordOrigin::Seeded) p.grenadeId.Set(SV::GRENADE_ID_F1);
    // An equipped grenade the table does not know leaves the owned list. Only against a loaded
    // table: a table that failed to load must not cost the player a grenade.
    if (GameData::Instance().staticGrenadeData && static_lookup::FindGrenade(p.grenadeId) == nullptr) {
        // Has to come before the Set below: with the two swapped, this would remove the F1 grenade
        // just equipped and leave the unknown one in the list.
        r.playerGrenades.RemoveGrenade(p.grenadeId);
        p.grenadeId.Set(SV::GRENADE_ID_F1);
    }

    origin = LoadOne(r.playerMeleeWeapons, p.playerMeleeWeaponData, SV::PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA,
                     "PlayerMeleeWeapons=");
    if (origin == RecordOrigin::Failed) return false;
    if (origin == RecordOrigin::Seeded) p.meleeWeaponId.Set(SV::MELEE_WEAPON_ID_KNIFE);

    if (!LoadCampaignProgress(r, p)) return false;
    if (LoadOne(r.playerCampaignRewardProgress, p.playerCampaignRewardProgessData,
                SV::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA,
                "PlayerCampaignRewardProgress=") == RecordOrigin::Failed)
        return false;
    if (LoadOne(r.playerBoosters, p.playerBoosterData, SV::PATH_JSON_NEW_PLAYER_BOOSTER_DATA, "PlayerBoosters=") ==
        RecordOrigin::Failed)
        return false;
    if (LoadOne(r.selectingBoosters, p.playerSelectingBooster, SV::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER,
                "PlayerSelectingBooster=") == RecordOrigin::Failed)
        return false;
    if (LoadOne(r.playerDailyQuests, p.playerDailyQuestData, SV::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA,
                "PlayerDailyQuestData=") == RecordOrigin::Failed)
        return false;
    if (LoadOne(r.playerAchievements, p.playerAchievementData, SV::PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA,
                "PlayerAchievementData=") == RecordOrigin::Failed)
        return false;
    // The same guard as for the grenade: without the table no type can be looked up, and the
    // player's achievements would all count as unknown and be erased.
    if (GameData::Instance().staticAchievementData) r.playerAchievements.RemoveUnknownTypes();
    if (LoadOne(r.playerTutorials, p.playerTutorialData, SV::PATH_JSON_NEW_PLAYER_TUTORIAL_DATA,
                "PlayerTutorialData=") == RecordOrigin::Failed)
        return false;
    InferTutorialSteps(r, p);

    ProfileManager::SaveAll();
    return true;
}

// Each step depends on ok, so the first resource that fails stops the seeding after it, and an
// equipped id is set only once its owned list is in place. SaveAll runs in either case, and the
// result tells the caller whether the whole set was seeded.
bool PlayerDataLoader::ResetData() {
    PlayerRecords& r = PlayerRecords::Instance();
    UserProfile& p = ProfileManager::userProfile();
    ProfileSaveBatch batch;
    using SV = StaticValue;
    // Must come before the seeding, or it would wipe the items just written.
    ProfileManager::DeleteAll();
    bool ok = SeedOne(r.playerResources, p.playerResourcesData, SV::PATH_JSON_NEW_PLAYER_RESOURCES_DATA,
                      "PlayerResources=") &&
              SeedOne(r.playerDevaz, p.playerDevazData, SV::PATH_JSON_NEW_PLAYER_DEVAZ_DATA, "PlayerDevaz=");
    if (ok) p.devazId.Set(SV::DEVAZ_ID_JOHN);
    ok = ok && SeedOne(r.playerGuns, p.playerGunData, SV::PATH_JSON_NEW_PLAYER_GUN_DATA, "PlayerGuns=");
    if (ok) {
        p.gunNormalId.Set(SV::GUN_ID_UZI);
        p.gunSpecialId.Set(-1);
    }
    ok = ok && SeedOne(r.playerGrenades, p.playerGrenadeData, SV::PATH_JSON_NEW_PLAYER_GRENADE_DATA, "PlayerGrenades=");
    if (ok) p.grenadeId.Set(SV::GRENADE_ID_F1);
    ok = ok && SeedOne(r.playerMeleeWeapons, p.playerMeleeWeaponData, SV::PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA,
                       "PlayerMeleeWeapons=");
    if (ok) p.meleeWeaponId.Set(SV::MELEE_WEAPON_ID_KNIFE);
    ok = ok && SeedOne(r.playerCampaignStageProgress, p.playerCampaignStageProgessData,
                       SV::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA, "PlayerCampaignProgress=");
    // Leaves LoadCampaignProgress nothing to convert at the next start; a conversion would replace
    // the stage progress seeded just above.
    if (ok) p.playerCampaignProgessData.Set("");
    ok = ok && SeedOne(r.playerCampaignRewardProgress, p.playerCampaignRewardProgessData,
                       SV::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA, "PlayerCampaignRewardProgress=");
    ok = ok && SeedOne(r.playerBoosters, p.playerBoosterData, SV::PATH_JSON_NEW_PLAYER_BOOSTER_DATA, "PlayerBoosters=");
    ok = ok && SeedOne(r.selectingBoosters, p.playerSelectingBooster, SV::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER,
                       "PlayerSelectingBooster=");
    ProfileManager::SaveAll();
    return ok;
}

#ifdef RUSHFIRE_DEVELOPER
// The && chain stops at the first resource that does not load, while records replaced before it
// keep the maximum data. Unlike ResetData, it neither wipes the preferences nor touches the
// equipped ids.
bool PlayerDataLoader::MaxData() {
    PlayerRecords& r = PlayerRecords::Instance();
    UserProfile& p = ProfileManager::userProfile();
    ProfileSaveBatch batch;
    // Older progress takes precedence over the stage item at start-up, so it has to go for the
    // maximum progress to last.
    p.playerCampaignProgessData.Set("");
    bool ok =
        SeedOne(r.playerCampaignStageProgress, p.playerCampaignStageProgessData, "JSON/TMP/max_campaign_progress",
                "MaxPlayerCampaignProgess=") &&
        SeedOne(r.playerCampaignRewardProgress, p.playerCampaignRewardProgessData,
                "JSON/TMP/max_campaign_reward_progress", "MaxPlayerCampaignRewardProgess=") &&
        SeedOne(r.playerGrenades, p.playerGrenadeData, "JSON/TMP/max_grenade_data", "MaxPlayerGrenadeData=") &&
        SeedOne(r.playerGuns, p.playerGunData, "JSON/TMP/max_gun_data", "MaxPlayerGunData=") &&
        SeedOne(r.playerMeleeWeapons, p.playerMeleeWeaponData, "JSON/TMP/max_melee_weapon_data",
                "MaxPlayerMeleeWeaponData=") &&
        SeedOne(r.playerResources, p.playerResourcesData, "JSON/TMP/max_resources_data", "MaxPlayerResourcesData=") &&
        SeedOne(r.playerDevaz, p.playerDevazData, "JSON/TMP/max_devaz_data", "MaxPlayerDevazData=") &&
        SeedOne(r.playerBoosters, p.playerBoosterData, "JSON/TMP/max_booster_data", "MaxPlayerBoosterData=");
    ProfileManager::SaveAll();
    return ok;
}
#endif

}  // namespace game
