/*
 * Reads and writes the melee weapon records and answers for one weapon at one level. An id leads
 * to its record, the record's path pattern and the level lead to a statistics asset, and battle
 * power is computed from that asset. A step that fails gives null, which ends as a battle power of
 * 0.
 */
#include "profile/static/StaticMeleeWeaponData.h"

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/static/StaticJson.h"
#include "profile/static/StatsAssets.h"
#include "profile/static/WeaponStatsGrades.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticMeleeWeaponData& d) {
    io.Required("id", d.id);
    io("weaponName", d.weaponName);
    io.Required("statsPath", d.statsPath);
    io("coinUnlock", d.coinUnlock);
    io("gemUnlock", d.gemUnlock);
    io("medalUnlock", d.medalUnlock);
    io.Required("upgradeInfo", d.upgradeInfo);
    io("otherWayObtain", d.otherWayObtain);
}
GAME_JSON_RECORD(StaticMeleeWeaponData)
GAME_TABLE_IO(StaticMeleeWeaponTable)

const StaticMeleeWeaponData* StaticMeleeWeaponTable::GetData(int id) const {
    // The match is on the pair's key, not on data.id. The scan goes front to back, so the first of
    // two equal keys wins.
    for (const auto& [key, data] : *this)
        if (key == id) return &data;
    engine::Log::Error("[GetStaticMeleeWeaponData] NULL: " + std::to_string(id));
    return nullptr;
}

std::shared_ptr<const SO_MeleeWeaponStats> StaticMeleeWeaponTable::GetBaseStats(int id, int level) const {
    const StaticMeleeWeaponData* data = GetData(id);
    if (data == nullptr) return nullptr;
    // The level is not compared with upgradeInfo; a level that has no asset comes back from the
    // load as null.
    return StatsAssets::Load<SO_MeleeWeaponStats>(StaticValue::FormatPath(data->statsPath, level));
}

float StaticMeleeWeaponTable::BattlePower(const SO_MeleeWeaponStats& s) {
    // Expected damage of one hit times attacks per second: damage 50, rate 20 and bonus 50 give 40
    // + 15 = 55 a hit, and 2 attacks per second make it 110.
    return WeaponStatsGrades::ExpectedHitDamage(s._damage, s._criticalRate, s._criticalDamageBonus) *
           s._attackTimePerSecond;
}

float StaticMeleeWeaponTable::GetBattlePower(int id, int level) const {
    auto stats = GetBaseStats(id, level);
    return stats ? BattlePower(*stats) : 0.0f;
}

WeaponStatsGrade StaticMeleeWeaponTable::GetGradeDamage(float v) {
    return WeaponStatsGrades::MeleeDamage(v);
}
WeaponStatsGrade StaticMeleeWeaponTable::GetGradeAttackSpeed(float v) {
    return WeaponStatsGrades::MeleeAttackSpeed(v);
}
WeaponStatsGrade StaticMeleeWeaponTable::GetGradeCritRate(float v) {
    return WeaponStatsGrades::MeleeCritRate(v);
}
WeaponStatsGrade StaticMeleeWeaponTable::GetGradeCritDamage(float v) {
    return WeaponStatsGrades::MeleeCritDamage(v);
}

}  // namespace game
