/*
 * Declares the melee weapon record and its table, a vector of key and record pairs, which keeps
 * the order of the entries and makes a lookup by id a linear scan.
 */
#pragma once
// The melee weapon table, in file order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "profile/static/SO_WeaponStats.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticMeleeWeaponData {
    int id = 0;
    std::string weaponName;
    std::string statsPath;  // "{0}" is the level
    int coinUnlock = 0;
    int gemUnlock = 0;
    int medalUnlock = 0;
    std::vector<int> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};

// GetData hands out pointers into this vector, so adding, removing or reordering entries can
// invalidate them.
class StaticMeleeWeaponTable : public std::vector<std::pair<int, StaticMeleeWeaponData>> {
public:
    GAME_TABLE_IO_DECL(StaticMeleeWeaponTable)

    // The record, or null with "[GetStaticMeleeWeaponData] NULL: <id>".
    const StaticMeleeWeaponData* GetData(int id) const;
    // Null when the id is unknown or the asset fails to load.
    std::shared_ptr<const SO_MeleeWeaponStats> GetBaseStats(int id, int level) const;
    // 0 when there are no statistics for this id and level.
    float GetBattlePower(int id, int level) const;
    static float BattlePower(const SO_MeleeWeaponStats& stats);

    static WeaponStatsGrade GetGradeDamage(float value);
    static WeaponStatsGrade GetGradeAttackSpeed(float value);
    static WeaponStatsGrade GetGradeCritRate(float value);
    static WeaponStatsGrade GetGradeCritDamage(float value);
};

}  // namespace game
