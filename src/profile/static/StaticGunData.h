#pragma once
// The gun table: one record per gun, iterated normal guns first, then special guns, each
// group by display index (equal indices keep their file order).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/JsonError.h"
#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "profile/static/SO_GunStats.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticGunData {
    int id = 0;
    int index = 0;
    bool isSpecialGun = false;
    std::string gunName;
    std::string statsPath;  // "{0}" is the level
    int coinUnlock = 0;     // 0: not sold for coins
    int gemUnlock = 0;
    int medalUnlock = 0;
    int ammoPrice = 0;
    std::vector<int> upgradeInfo;  // [L] = coins from level L to L + 1; size = highest level
    std::vector<WayToObtain> otherWayObtain;
};

class StaticGunTable : public std::vector<std::pair<int, StaticGunData>> {
public:
    GAME_TABLE_IO_DECL(StaticGunTable)

    // Puts the entries in display order (see the file comment). Called once after reading.
    void SortForDisplay();

    // The record, or null with "[GetStaticGunData] NULL: <id>".
    const StaticGunData* GetData(int id) const;
    // The gun's statistics at a level, as the asset class of that gun; null when the id or
    // the asset is unknown.
    std::shared_ptr<const SO_GunStats> GetBaseStats(int id, int level) const;
    // Shots per second shown for the gun (continuous guns: damage ticks per second).
    float GetFireRate(int id, int level) const;
    float GetBattlePower(int id, int level) const;

    static WeaponStatsGrade GetGradeDamage(float value);
    static WeaponStatsGrade GetGradeFireRate(float value);
    static WeaponStatsGrade GetGradeCritRate(float value);
    static WeaponStatsGrade GetGradeCritDamage(float value);

    // Battle power of gun `id` with these statistics (the asset must be of the gun's class).
    static float BattlePower(int id, const SO_GunStats& stats);
    static float FireRate(int id, const SO_GunStats& stats);
    // Loads the asset at `path` as the asset class of gun `id`.
    static std::shared_ptr<const SO_GunStats> LoadGunStats(int id, const std::string& path,
                                                           engine::JsonError* error = nullptr);
};

}  // namespace game
