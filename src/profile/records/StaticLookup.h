#pragma once
// Quiet lookups of the static tables for the player records: a record that asks "is this a
// gun?" logs its own text, so these do not log. A table that was never loaded reads as empty.
#include <optional>
#include <string>

#include "profile/static/GameData.h"

namespace game::static_lookup {

const StaticGunData* FindGun(int id);
const StaticGrenadeData* FindGrenade(int id);
const StaticMeleeWeaponData* FindMeleeWeapon(int id);
const StaticAchievementData* FindAchievement(AchievementType type);
const StaticDailyQuestData* FindDailyQuest(DailyQuestType type);
std::optional<int> GunValueGem(int id);

// Highest level of a weapon: the length of its upgrade prices, at least 1.
int MaxLevel(const std::vector<int>& upgradeInfo);
// The ammunition a special gun arrives with: its level-1 statistics' `_ammo`; 0 for a normal gun.
int StartAmmo(int gunId);

}  // namespace game::static_lookup
