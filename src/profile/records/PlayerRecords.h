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

    _PlayerProfile playerProfile;
    _PlayerResourcesData playerResources;
    _PlayerDevazData playerRambos;
    _PlayerDevazSkillData playerDevazSkills;
    _PlayerGunData playerGuns;
    _PlayerGrenadeData playerGrenades;
    _PlayerMeleeWeaponData playerMeleeWeapons;
    _PlayerCampaignStageProgressData playerCampaignStageProgress;
    _PlayerCampaignProgressData playerCampaignProgress;
    _PlayerCampaignRewardProgressData playerCampaignRewardProgress;
    _PlayerBoosterData playerBoosters;
    _PlayerSelectingBooster selectingBoosters;
    _PlayerDailyQuestData playerDailyQuests;
    _PlayerAchievementData playerAchievements;
    _PlayerTutorialData playerTutorials;

    // Every record back to empty (tests, and before loading again).
    void Clear();
};

}  // namespace game
