/*
 * Decides and carries out learning, upgrading and resetting a soldier's skills, joining the static
 * skill table with the player's records. SkillOfferOf gathers a skill's state in one place, and
 * the train and upgrade checks turn it into a result code. Each purchase runs its own check again
 * before changing anything, so a stale button cannot buy. Skill points are not stored here but
 * derived from the soldier's level and the skills in use.
 */
#include "progression/upgrades/SkillPurchases.h"

#include <algorithm>

#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"

namespace game {

namespace {

// Both ids must match, so a skill id paired with the wrong soldier finds nothing. The pointer
// refers into the table itself.
const StaticDevazSkillData* SkillOf(int devazId, int skillId) {
    const auto& table = GameData::Instance().staticDevazSkillData;
    if (!table) return nullptr;
    for (const StaticDevazSkillData& skill : *table)
        if (skill.id == skillId && skill.devazId == devazId) return &skill;
    return nullptr;
}

// The player's level of a skill without logging a skill the record does not list.
int LevelOf(int devazId, int skillId) {
    const auto& records = PlayerRecords::Instance().playerDevazSkills;
    auto devaz = records.find(devazId);
    if (devaz == records.end()) return 0;
    auto skill = devaz->second.find(skillId);
    return skill == devaz->second.end() ? 0 : skill->second;
}

// Separates a skill recorded at level 0 from one not recorded, which LevelOf answers with the same
// 0.
bool Listed(int devazId, int skillId) {
    const auto& records = PlayerRecords::Instance().playerDevazSkills;
    auto devaz = records.find(devazId);
    return devaz != records.end() && devaz->second.count(skillId) != 0;
}

// A soldier without a record counts as level 1, which earns no skill points.
int SoldierLevel(int devazId) {
    const auto& soldiers = PlayerRecords::Instance().playerDevaz;
    auto it = soldiers.find(devazId);
    return it == soldiers.end() ? 1 : it->second.level;
}

}  // namespace

std::vector<int> SkillIdsOf(int devazId, SkillCatergory category) {
    std::vector<int> ids;
    if (const auto& table = GameData::Instance().staticDevazSkillData)
        for (const StaticDevazSkillData& skill : *table)
            if (skill.devazId == devazId && skill.catergory == category &&
                std::find(ids.begin(), ids.end(), skill.id) == ids.end())
                ids.push_back(skill.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

int UsedSkillPoints(int devazId) {
    return PlayerRecords::Instance().playerDevazSkills.GetUsedSkillPoints(devazId);
}

int RemainingSkillPoints(int devazId) {
    const int earned = std::max(0, SoldierLevel(devazId) - 1);
    // A level 5 soldier with 3 points used has 4 - 3 = 1 left. If the records hold more used
    // points than the level earns, the result stays at 0.
    return std::clamp(earned - UsedSkillPoints(devazId), 0, earned);
}

// Falls to 0 as soon as the skills are reset, so a caller that charges it must read it first.
int ResetPrice(int devazId) {
    return UsedSkillPoints(devazId) * StaticValue::COST_GEM_PER_POINT_RESET;
}

SkillOffer SkillOfferOf(int devazId, int skillId) {
    SkillOffer offer;
    const StaticDevazSkillData* skill = SkillOf(devazId, skillId);
    if (skill == nullptr) return offer;
    offer.known = true;
    offer.level = LevelOf(devazId, skillId);
    offer.maxLevel = skill->maxLevel;
    // A negative requireSkillId means no earlier skill even when the flag is set.
    const bool needsEarlier = skill->isRequirePreviousSkill && skill->requireSkillId >= 0;
    offer.prerequisiteMet = !needsEarlier || LevelOf(devazId, skill->requireSkillId) >= 1;
    // Only level 0 can be trained and only level 1 or more has an upgrade price, so an offer never
    // holds both.
    offer.canTrain = offer.level == 0 && offer.maxLevel >= 1 && offer.prerequisiteMet;
    offer.canLearnMark = offer.canTrain && RemainingSkillPoints(devazId) > 0;
    // The price is indexed by the current level: going from 1 to 2 costs upgradePrice[1], and
    // entry 0 is not used. A list too short for the level gives 0, which CheckUpgradeSkill reports
    // as NotSold.
    if (offer.level >= 1 && offer.level < offer.maxLevel)
        offer.upgradePrice = static_cast<size_t>(offer.level) < skill->upgradePrice.size()
                                 ? skill->upgradePrice[static_cast<size_t>(offer.level)]
                                 : 0;
    return offer;
}

UpgradeResult CheckTrainSkill(int devazId, int skillId) {
    const SkillOffer offer = SkillOfferOf(devazId, skillId);
    // An offer can be known while the player's records lack the skill, so the record is tested
    // separately.
    if (!offer.known || !Listed(devazId, skillId)) return UpgradeResult::Unknown;
    if (offer.level >= 1) return UpgradeResult::AlreadyLearnt;
    if (offer.maxLevel < 1) return UpgradeResult::AtTopLevel;
    if (!offer.prerequisiteMet) return UpgradeResult::NeedsPrerequisite;
    if (RemainingSkillPoints(devazId) <= 0) return UpgradeResult::NoSkillPoints;
    return UpgradeResult::Done;
}

UpgradeResult TrainSkill(int devazId, int skillId) {
    const UpgradeResult check = CheckTrainSkill(devazId, skillId);
    if (check != UpgradeResult::Done) return check;
    // No point is subtracted: the skill leaving level 0 is what makes it count as used.
    PlayerRecords::Instance().playerDevazSkills.IncreaseSkillLevel(devazId, skillId);
    return UpgradeResult::Done;
}

UpgradeResult CheckUpgradeSkill(int devazId, int skillId) {
    const SkillOffer offer = SkillOfferOf(devazId, skillId);
    if (!offer.known || !Listed(devazId, skillId)) return UpgradeResult::Unknown;
    if (offer.level < 1) return UpgradeResult::NotLearnt;
    // The level is at least 1 here, so a missing price can only mean that maxLevel is reached.
    if (!offer.upgradePrice) return UpgradeResult::AtTopLevel;
    if (*offer.upgradePrice <= 0) return UpgradeResult::NotSold;
    if (PlayerRecords::Instance().playerResources.gem < *offer.upgradePrice) return UpgradeResult::NotEnoughGems;
    return UpgradeResult::Done;
}

UpgradeResult UpgradeSkill(int devazId, int skillId) {
    const UpgradeResult check = CheckUpgradeSkill(devazId, skillId);
    if (check != UpgradeResult::Done) return check;
    // Read before the level rises, since afterwards the offer would hold the next level's price or
    // none.
    const int price = *SkillOfferOf(devazId, skillId).upgradePrice;
    PlayerRecords& records = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    records.playerResources.ConsumeGem(price);
    records.playerDevazSkills.IncreaseSkillLevel(devazId, skillId);
    return UpgradeResult::Done;
}

UpgradeResult CheckResetSkills(int devazId) {
    if (PlayerRecords::Instance().playerDevazSkills.count(devazId) == 0) return UpgradeResult::Unknown;
    // With no points used the price is 0, so a player without gems passes this test and gets
    // NothingSpent from the next one.
    if (PlayerRecords::Instance().playerResources.gem < ResetPrice(devazId)) return UpgradeResult::NotEnoughGems;
    if (UsedSkillPoints(devazId) == 0) return UpgradeResult::NothingSpent;
    return UpgradeResult::Done;
}

UpgradeResult ResetSkills(int devazId) {
    const UpgradeResult check = CheckResetSkills(devazId);
    if (check != UpgradeResult::Done) return check;
    // Taken before ResetSkills, which brings the used points and with them the price down to 0.
    const int price = ResetPrice(devazId);
    PlayerRecords& records = PlayerRecords::Instance();
    ProfileSaveBatch batch;
    records.playerResources.ConsumeGem(price);
    records.playerDevazSkills.ResetSkills(devazId);
    return UpgradeResult::Done;
}

}  // namespace game
