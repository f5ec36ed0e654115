/*
 * Describes the JSON members of a grenade and derives its statistics and battle power. A request
 * for an id and a level goes from the table record to its path pattern, then to the statistics
 * asset of that level, and from there to the power figure. A null from any step is passed on, and
 * the power functions turn it into 0.
 */
#include "profile/static/StaticGrenadeData.h"

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/static/StaticJson.h"
#include "profile/static/StatsAssets.h"
#include "profile/static/WeaponStatsGrades.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticGrenadeData& d) {
    io.Required("id", d.id);
    io("grenadeName", d.grenadeName);
    io.Required("statsPath", d.statsPath);
    io("coinUnlock", d.coinUnlock);
    io("gemUnlock", d.gemUnlock);
    io("medalUnlock", d.medalUnlock);
    io("pricePerUnit", d.pricePerUnit);
    io.Required("upgradeInfo", d.upgradeInfo);
    io("otherWayObtain", d.otherWayObtain);
}
GAME_JSON_RECORD(StaticGrenadeData)
GAME_TABLE_IO(StaticGrenadeTable)

const StaticGrenadeData* StaticGrenadeTable::GetData(int id) const {
    for (const auto& [key, data] : *this)
        if (key == id) return &data;
    engine::Log::Error("[GetStaticGrenadeData] NULL: " + std::to_string(id));
    return nullptr;
}

std::shared_ptr<const SO_GrenadeStats> StaticGrenadeTable::GetBaseStats(int id, int level) const {
    const StaticGrenadeData* data = GetData(id);
    // GetData has already logged the unknown id, so it is only passed on here.
    if (data == nullptr) return nullptr;
    // The record holds one path pattern for all levels; the level is put into it to name the
    // asset.
    return StatsAssets::Load<SO_GrenadeStats>(StaticValue::FormatPath(data->statsPath, level));
}

float StaticGrenadeTable::BattlePower(const SO_GrenadeStats& s) {
    float e = WeaponStatsGrades::ExpectedHitDamage(s._damage, s._criticalRate, s._criticalDamageBonus);
    // Expected damage per second of cooldown: 90 expected damage with a cooldown of 3 gives 30.
    // The test keeps a cooldown of 0 from giving infinity.
    return s._cooldown > 0.0f ? e / s._cooldown : 0.0f;
}

float StaticGrenadeTable::GetBattlePower(int id, int level) const {
    auto stats = GetBaseStats(id, level);
    return stats ? BattlePower(*stats) : 0.0f;
}

WeaponStatsGrade StaticGrenadeTable::GetGradeDamage(float v) {
    return WeaponStatsGrades::GrenadeDamage(v);
}
WeaponStatsGrade StaticGrenadeTable::GetGradeRadius(float v) {
    return WeaponStatsGrades::GrenadeRadius(v);
}
WeaponStatsGrade StaticGrenadeTable::GetGradeCooldown(float v) {
    return WeaponStatsGrades::GrenadeCooldown(v);
}

}  // namespace game
