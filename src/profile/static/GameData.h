#pragma once
// The process-wide holder of the game's data: the static tables (each unset until the start-up
// scene loads it), the lookup tables and the fields of the next or current run.
#include <map>
#include <optional>
#include <string>

#include "profile/static/StageData.h"
#include "profile/static/StaticBoosterData.h"
#include "profile/static/StaticCampaignStageData.h"
#include "profile/static/StaticDevazData.h"
#include "profile/static/StaticGrenadeData.h"
#include "profile/static/StaticGunData.h"
#include "profile/static/StaticMeleeWeaponData.h"
#include "profile/static/StaticQuestData.h"
#include "profile/static/StaticRankData.h"

namespace game {

struct GameData {
    static GameData& Instance();

    // Static tables, in loading order.
    std::optional<StaticGunTable> staticGunData;
    std::optional<StaticGrenadeTable> staticGrenadeData;
    std::optional<StaticMeleeWeaponTable> staticMeleeWeaponData;
    std::optional<StaticCampaignStageTable> staticCampaignStageData;
    std::optional<StaticCampaignBoxRewardTable> staticCampaignBoxRewardData;
    std::optional<StaticRecommendGunTable> staticRecommendGunData;
    std::optional<StaticDevazTable> staticDevazData;
    std::optional<StaticDevazSkillTable> staticDevazSkillData;
    std::optional<StaticBoosterTable> staticBoosterData;
    std::optional<StaticDailyQuestTable> staticDailyQuestData;
    std::optional<StaticAchievementTable> staticAchievementData;
    std::optional<StaticRankTable> staticRankData;
    std::optional<StaticFreeGiftTable> staticFreeGiftData;
    std::optional<StaticTournamentRankTable> staticTournamentRankData;
    std::optional<TournamentTopRankRewards> tournamentTopRankRewards;

    // Lookup tables.
    std::optional<std::map<std::string, std::string>> questDescriptions;  // stage quest key -> text
    std::optional<std::map<int, std::string>> rankNames;                  // rank level -> name
    std::optional<std::map<int, int>> gunValueGem;                        // weapon id -> gems for a duplicate
    std::optional<std::map<std::string, int>> campaignStageLevelData;     // stage id -> enemy level on Normal

    // Run fields: the next or current run, set by the front end and read by the run.
    GameMode mode = GameMode::Campaign;
    StageData currentStage;
    bool isAutoFire = false;         // kept across runs
    bool isAutoCollectCoin = false;  // coins fly to the soldier by themselves
    bool isShowingTutorial = false;
    BoosterType survivalUsingBooster = BoosterType::None;
    // The survival run was entered as a tournament run (price or ticket paid): only such a run
    // adds its score to the tournament season. Plain survival leaves the season as it is.
    bool isTournamentRun = false;
    // The survival arena of the next run, 1-based; 0: one at random.
    int survivalArena = 0;

    // Forgets every static table (tests; the game loads them once per process).
    void ClearStaticTables();
};

}  // namespace game
