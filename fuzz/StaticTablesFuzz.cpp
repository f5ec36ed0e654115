// The static tables and the statistics assets: the input is read as every table the start-up
// loads and as every kind of statistics asset. A table that reads is written back (as the
// start-up log writes it) and must read again to the same text.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "profile/static/SO_GunStats.h"
#include "profile/static/SO_WeaponStats.h"

namespace {

using namespace game;

// The choice is made at compile time: a table with its own ToJsonText is written by it, and a type
// without one goes through the engine's ToJson. The branch not taken is never compiled for that
// type, so neither has to fit every table.
template <class T>
std::string Written(const T& table) {
    if constexpr (requires { table.ToJsonText(); })
        return table.ToJsonText();
    else
        return engine::ToJson(table).dump();
}

// Picks the reader the same way, by whether T has a static ReadFrom that takes these arguments.
// The plain maps at the end of the table list have no such member, so they go through
// ReadJsonInto.
template <class T>
bool Read(const engine::Json& doc, const char* name, T& out) {
    if constexpr (requires { T::ReadFrom(doc, std::string(), out, nullptr); })
        return T::ReadFrom(doc, name, out, nullptr);
    else
        return engine::ReadJsonInto(doc, name, out, nullptr);
}

// Compares the first written text with the second, not with the input, so an input in another
// layout or key order is no failure. Comparing texts also means that a table needs no equality
// operator.
template <class T>
void ReadTable(const engine::Json& doc, const char* name) {
    T table{};
    // Most inputs do not fit most tables, so a refusal here is an ordinary end. Once a table has
    // read, each failure below is reported.
    if (!Read(doc, name, table)) return;
    const std::string written = Written(table);
    auto again = fuzz::ParseJson(written);
    // The next step dereferences the parsed text, so this call must not return.
    if (!again) fuzz::Broken(std::string(name) + ": the written table is not JSON", written);
    T reread{};
    if (!Read(*again, name, reread)) fuzz::Broken(std::string(name) + ": the written table does not read", written);
    const std::string rewritten = Written(reread);
    if (rewritten != written)
        fuzz::Broken(std::string(name) + ": the table changes when read back", written, rewritten);
}

// Only the reading itself is exercised: no result is looked at and nothing is written back. The
// asset and its reader are new for each call, so one asset's values cannot leak into the next.
template <class Asset>
void ReadAsset(const engine::Json& doc) {
    Asset asset;
    engine::JsonReader reader("fuzz input");
    asset.Read(reader, doc);
}

}  // namespace

// Each type gets the same document, so one input tries all the readers in turn. A new table or
// asset type needs its own line here to be covered.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    auto doc = fuzz::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    const engine::Json& j = *doc;

    ReadTable<StaticGunTable>(j, "static_gun_data");
    ReadTable<StaticGrenadeTable>(j, "static_grenade_data");
    ReadTable<StaticMeleeWeaponTable>(j, "static_melee_weapon_data");
    ReadTable<StaticCampaignStageTable>(j, "static_campaign_stage_data");
    ReadTable<StaticCampaignBoxRewardTable>(j, "static_campaign_box_reward_data");
    ReadTable<StaticRecommendGunTable>(j, "static_recommend_gun_data");
    ReadTable<StaticDevazTable>(j, "static_devaz_data");
    ReadTable<StaticDevazSkillTable>(j, "static_devaz_skill_data");
    ReadTable<StaticBoosterTable>(j, "static_booster_data");
    ReadTable<StaticDailyQuestTable>(j, "static_daily_quest_data");
    ReadTable<StaticAchievementTable>(j, "static_achievement_data");
    ReadTable<StaticRankTable>(j, "static_rank_data");
    ReadTable<StaticFreeGiftTable>(j, "static_free_gift_data");
    ReadTable<StaticTournamentRankTable>(j, "static_tournament_rank_data");
    ReadTable<TournamentTopRankRewards>(j, "tournament_top_rank_reward");
    ReadTable<std::map<std::string, std::string>>(j, "stage_quest_description");
    ReadTable<std::map<int, std::string>>(j, "rank_name");
    ReadTable<std::map<int, int>>(j, "exchange_weapon_to_gem");
    ReadTable<std::map<std::string, int>>(j, "campaign_stage_level_data");

    ReadAsset<SO_BaseUnitStats>(j);
    ReadAsset<SO_EnemyHasProjectileStats>(j);
    ReadAsset<SO_EnemyHelicopterStats>(j);
    ReadAsset<SO_EnemySniperStats>(j);
    ReadAsset<SO_EnemyFireStats>(j);
    ReadAsset<SO_BossMegatronStats>(j);
    ReadAsset<SO_BossMegatankStats>(j);
    ReadAsset<SO_BossVenomStats>(j);
    ReadAsset<SO_BossSubmarineStats>(j);
    ReadAsset<SO_BossProfessorStats>(j);
    ReadAsset<SO_BossMonkeyStats>(j);
    ReadAsset<SO_GunStats>(j);
    ReadAsset<SO_GunSplitStats>(j);
    ReadAsset<SO_GunRocketChaserStats>(j);
    ReadAsset<SO_GunFireBallStats>(j);
    ReadAsset<SO_GunFlameStats>(j);
    ReadAsset<SO_GunLaserStats>(j);
    ReadAsset<SO_GunTeslaStats>(j);
    ReadAsset<SO_GunTeslaMiniStats>(j);
    ReadAsset<SO_GunKamePowerStats>(j);
    ReadAsset<SO_GrenadeStats>(j);
    ReadAsset<SO_MeleeWeaponStats>(j);
    return 0;
}
