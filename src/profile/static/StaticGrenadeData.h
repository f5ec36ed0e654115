/*
 * Declares the grenade records and the table that holds them as pairs of id and record. The table
 * gives the price and unlock data directly, while the statistics of a level live in separate
 * assets reached through the record's path.
 */
#pragma once
// The grenade table, in file order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "profile/static/SO_WeaponStats.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticGrenadeData {
    int id = 0;
    std::string grenadeName;
    std::string statsPath;  // "{0}" is the level
    int coinUnlock = 0;
    int gemUnlock = 0;
    int medalUnlock = 0;
    int pricePerUnit = 0;
    std::vector<int> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};

class StaticGrenadeTable : public std::vector<std::pair<int, StaticGrenadeData>> {
public:
    GAME_TABLE_IO_DECL(StaticGrenadeTable)

    // The record, or null with "[GetStaticGrenadeData] NULL: <id>".
    const StaticGrenadeData* GetData(int id) const;
    // Null when the id is unknown; the result is shared and const, so it must not be altered.
    std::shared_ptr<const SO_GrenadeStats> GetBaseStats(int id, int level) const;
    float GetBattlePower(int id, int level) const;
    // Works on statistics already at hand, without a table lookup; GetBattlePower loads them
    // first.
    static float BattlePower(const SO_GrenadeStats& stats);

    static WeaponStatsGrade GetGradeDamage(float value);
    static WeaponStatsGrade GetGradeRadius(float value);
    static WeaponStatsGrade GetGradeCooldown(float value);
};

}  // namespace game
