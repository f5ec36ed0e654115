#pragma once
// The skill tree's rules, apart from its widgets. A soldier earns a skill point per level above
// the first; a point learns a skill (level 0 to 1) and gems raise a learnt one (upgradePrice[L]
// from level L to L + 1). Every press is checked when it is made, against the records and the
// skill table: a skill needs its earlier skill (requireSkillId at level 1 or more) and the point
// or the gems it costs, a point never raises a learnt skill, gems never learn one, nothing goes
// past maxLevel, and a price of 0 is never a free level. The reset costs 30 gems per used point
// and gives the points back; gems spent on levels are not returned. Each purchase pays and
// applies in one ProfileSaveBatch.
#include <optional>
#include <vector>

#include "foundation/GameEnums.h"
#include "progression/upgrades/UpgradeResult.h"

namespace game {

struct StaticDevazSkillData;

// The soldier's skill ids of one column, ascending.
std::vector<int> SkillIdsOf(int devazId, SkillCatergory category);

// Skills of the soldier above level 0.
int UsedSkillPoints(int devazId);
// (soldier level - 1 - used points) within 0 .. soldier level - 1.
int RemainingSkillPoints(int devazId);
// COST_GEM_PER_POINT_RESET gems per used point.
int ResetPrice(int devazId);

struct SkillOffer {
    bool known = false;  // a skill of the soldier in the table
    int level = 0;       // the player's level of it
    int maxLevel = 0;
    bool prerequisiteMet = true;  // needs no earlier skill, or the earlier one is learnt
    // The train button: a skill at level 0 whose earlier skill is learnt.
    bool canTrain = false;
    // The can-learn mark: trainable and a point is left.
    bool canLearnMark = false;
    // Gems to the next level: learnt and below maxLevel only.
    std::optional<int> upgradePrice;
};
SkillOffer SkillOfferOf(int devazId, int skillId);

UpgradeResult CheckTrainSkill(int devazId, int skillId);
// Spends a point: the skill goes from level 0 to 1.
UpgradeResult TrainSkill(int devazId, int skillId);
UpgradeResult CheckUpgradeSkill(int devazId, int skillId);
// Pays upgradePrice[level] gems and raises the skill one level in one transaction.
UpgradeResult UpgradeSkill(int devazId, int skillId);
UpgradeResult CheckResetSkills(int devazId);
// Pays the reset price and sets every skill of the soldier to 0 in one transaction.
UpgradeResult ResetSkills(int devazId);

}  // namespace game
