#pragma once
// The player's records for the whole process, loaded at start-up (PlayerDataLoader). Records
// change only through their own operations, each of which saves its record at once.
#include "profile/records/PlayerBoosterData.h"
#include "profile/records/PlayerCampaignData.h"
#include "profile/records/PlayerDevazData.h"
#include "profile/records/PlayerProfile.h"
#include "profile/records/PlayerQuestData.h"
#include "profile/records/PlayerResourcesData.h"
#include "profile/records/PlayerWeaponData.h"

namespace game {

struct PlayerRecords {
    static PlayerRecords& Instance();

    PlayerProfile playerProfile;
    PlayerResourcesData playerResources;
    PlayerDevazRecord playerDevaz;
    PlayerDevazSkillRecord playerDevazSkills;
    PlayerGunRecord playerGuns;
    PlayerGrenadeRecord playerGrenades;
    PlayerMeleeWeaponRecord playerMeleeWeapons;
    PlayerCampaignStageProgressRecord playerCampaignStageProgress;
    PlayerCampaignProgressRecord playerCampaignProgress;
    PlayerCampaignRewardProgressRecord playerCampaignRewardProgress;
    PlayerBoosterRecord playerBoosters;
    PlayerSelectingBoosterRecord selectingBoosters;
    PlayerDailyQuestRecord playerDailyQuests;
    PlayerAchievementRecord playerAchievements;
    PlayerTutorialRecord playerTutorials;

    // Every record back to empty (tests, and before loading again).
    void Clear();
};

}  // namespace game
