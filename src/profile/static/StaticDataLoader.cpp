/*
 * Fills the optional tables of GameData from JSON resources, one after another, and stops at the
 * first failure. LoadTable does the work for a single table: it loads the document, reads it into
 * a local object, and moves that into GameData only when everything succeeded. A set optional
 * therefore means a completely read table, which lets a later call skip it and go on with the ones
 * still empty.
 */
#include "profile/static/StaticDataLoader.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "foundation/StaticValue.h"

namespace game {

namespace {

// Loads one table unless it is set; `prefix` non-null writes "<prefix><table JSON>" to the log.
template <class T>
bool LoadTable(std::optional<T>& field, const char* path, const char* prefix, engine::JsonError* fault) {
    // Returns before the resource is touched, so pointers into a table that is already loaded stay
    // valid when loading is started again.
    if (field) return true;
    engine::JsonError error;
    auto doc = engine::Resources::LoadJsonShared(path, engine::ResourceKind::Text, &error);
    // Read into a local first: if a member fails halfway, the partial table is dropped and the
    // field stays empty, so the next call tries it again.
    T table;
    bool ok = doc != nullptr;
    if (ok) {
        // Chosen at compile time. A table class with its own ReadFrom goes through it, which
        // matters for the guns because theirs also sorts the table; a type without one is read
        // directly by ReadJsonInto.
        if constexpr (requires { T::ReadFrom(*doc, std::string(), table, &error); })
            ok = T::ReadFrom(*doc, engine::Resources::DisplayName(path, engine::ResourceKind::Text), table, &error);
        else
            ok = engine::ReadJsonInto(*doc, engine::Resources::DisplayName(path, engine::ResourceKind::Text), table,
                                      &error);
    }
    // Reached both when the document did not load and when its content did not fit; the two cases
    // share one error object. The caller's `fault` is written only here, so it keeps its old
    // content on success.
    if (!ok) {
        engine::Log::Error(engine::FormatJsonError(error));
        if (fault != nullptr) *fault = error;
        return false;
    }
    field = std::move(table);
    // Serialising every table costs more than reading it; only a verbose log pays for it.
    if constexpr (requires { field->ToJsonText(); })
        if (prefix != nullptr && engine::Log::Verbose()) engine::Log::Info(prefix + field->ToJsonText());
    return true;
}

}  // namespace

// The && chain sets the order and stops at the first false, so tables after a failed one are not
// attempted while those before it stay loaded. A new table needs its own link in the chain. The
// last four pass a null prefix, so their content is not logged even in verbose mode.
bool StaticDataLoader::LoadStaticData(GameData& d, engine::JsonError* fault) {
    using SV = StaticValue;
    return LoadTable(d.staticGunData, SV::PATH_JSON_STATIC_GUN_DATA, "StaticGunData=", fault) &&
           LoadTable(d.staticGrenadeData, SV::PATH_JSON_STATIC_GRENADE_DATA, "StaticGrenadeData=", fault) &&
           LoadTable(d.staticMeleeWeaponData, SV::PATH_JSON_STATIC_MELEE_WEAPON_DATA,
                     "StaticMeleeWeaponData=", fault) &&
           LoadTable(d.staticCampaignStageData, SV::PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA,
                     "StaticCampaignStageData=", fault) &&
           LoadTable(d.staticCampaignBoxRewardData, SV::PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA,
                     "StaticCampaignBoxRewardData=", fault) &&
           LoadTable(d.staticRecommendGunData, SV::PATH_JSON_STATIC_RECOMMEND_GUN_DATA,
                     "StaticRecommendGunData=", fault) &&
           LoadTable(d.staticDevazData, SV::PATH_JSON_STATIC_DEVAZ_DATA, "StaticDevazData=", fault) &&
           LoadTable(d.staticDevazSkillData, SV::PATH_JSON_STATIC_DEVAZ_SKILL_DATA, "StaticDevazSkillData=", fault) &&
           LoadTable(d.staticBoosterData, SV::PATH_JSON_STATIC_BOOSTER_DATA, "StaticBoosterData=", fault) &&
           LoadTable(d.staticDailyQuestData, SV::PATH_JSON_STATIC_DAILY_QUEST_DATA, "StaticDailyQuestData=", fault) &&
           LoadTable(d.staticAchievementData, SV::PATH_JSON_STATIC_ACHIEVEMENT_DATA, "StaticAchievementData=", fault) &&
           LoadTable(d.staticRankData, SV::PATH_JSON_STATIC_RANK_DATA, "StaticRankData=", fault) &&
           LoadTable(d.staticFreeGiftData, SV::PATH_JSON_STATIC_FREE_GIFT_DATA, "StaticFreeGiftData=", fault) &&
           LoadTable(d.staticTournamentRankData, SV::PATH_JSON_STATIC_TOURNAMENT_RANK_DATA,
                     "StaticTournamentRankData=", fault) &&
           LoadTable(d.tournamentTopRankRewards, SV::PATH_JSON_TOURNAMENT_TOP_RANK_REWARD,
                     "TournamentRankRewards=", fault) &&
           LoadTable(d.questDescriptions, SV::PATH_JSON_STAGE_QUEST_DESCRIPTION, nullptr, fault) &&
           LoadTable(d.rankNames, SV::PATH_JSON_RANK_NAME, nullptr, fault) &&
           LoadTable(d.gunValueGem, SV::PATH_JSON_EXCHANGE_WEAPON_TO_GEM, nullptr, fault) &&
           LoadTable(d.campaignStageLevelData, SV::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA, nullptr, fault);
}

}  // namespace game
