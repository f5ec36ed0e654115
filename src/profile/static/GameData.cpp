/*
 * Holds the one GameData object, built on the first call to Instance and shared by every caller
 * after that.
 */
#include "profile/static/GameData.h"

namespace game {

GameData& GameData::Instance() {
    static GameData data;
    return data;
}

// Pointers handed out earlier by static_lookup dangle after this. The run fields, such as mode and
// currentStage, keep their values.
void GameData::ClearStaticTables() {
    staticGunData.reset();
    staticGrenadeData.reset();
    staticMeleeWeaponData.reset();
    staticCampaignStageData.reset();
    staticCampaignBoxRewardData.reset();
    staticRecommendGunData.reset();
    staticDevazData.reset();
    staticDevazSkillData.reset();
    staticBoosterData.reset();
    staticDailyQuestData.reset();
    staticAchievementData.reset();
    staticRankData.reset();
    staticFreeGiftData.reset();
    staticTournamentRankData.reset();
    tournamentTopRankRewards.reset();
    questDescriptions.reset();
    rankNames.reset();
    gunValueGem.reset();
    campaignStageLevelData.reset();
}

}  // namespace game
