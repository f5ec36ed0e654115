/*
 * Reads a weapon's common fields, adds its statistics to the wielder's and plays its attack
 * sounds.
 */
#include "weapons/BaseWeapon.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"

namespace game {

void BaseWeapon::Configure(const engine::Json& fields) {
    equipmentName = engine::Read<std::string>(fields, "equipmentName", equipmentName);
    id = engine::Read<int>(fields, "id", id);
    level = engine::Read<int>(fields, "level", level);
    // A given list replaces the old one whole; without the key the sounds stay as they were.
    if (auto it = fields.find("attackSounds"); it != fields.end()) attackSounds = it->get<std::vector<std::string>>();
}

void BaseWeapon::ApplyOptions(BaseUnit& unit) {
    // Comes first, so that the four values added below are read after the set-up for this level.
    Init(level);
    unit.stats.AdjustStats(damage, StatsType::Damage);
    unit.stats.AdjustStats(attackTimePerSecond, StatsType::AttackTimePerSecond);
    unit.stats.AdjustStats(criticalRate, StatsType::CriticalRate);
    unit.stats.AdjustStats(criticalDamageBonus, StatsType::CriticalDamageBonus);
}

void BaseWeapon::PlaySoundAttack() {
    if (attackSounds.empty()) return;
    // The result is used as an index, so Range must leave out its upper bound: three sounds give
    // 0, 1 or 2.
    int i = engine::Random::Cosmetic().Range(0, static_cast<int>(attackSounds.size()));
    CombatServices::Current().PlaySfx(attackSounds[static_cast<size_t>(i)], 0);
}

}  // namespace game
