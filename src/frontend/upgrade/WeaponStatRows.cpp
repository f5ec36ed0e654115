/*
 * Builds the weapon statistics panel from the static tables. StatsOfWeapon picks the table by tab,
 * reads the statistics at the shown level and at the top level, and fills the rows that this kind
 * of weapon has. The small helpers turn raw figures into text, while the grades are taken from the
 * raw figures. A row that is not filled keeps its default of hidden, so an unreadable weapon gives
 * an empty panel instead of an error.
 */
#include "frontend/upgrade/WeaponStatRows.h"

#include "engine/core/Format.h"
#include "profile/static/GameData.h"
#include "profile/static/WeaponStatsGrades.h"

namespace game {

namespace {

// The product is taken in double and a tie goes to the even neighbour: 12.25 with factor 10 is
// 122.5 and shows as 122.
std::string ScaledWeaponStat(float value, float factor) {
    return engine::TextN0(engine::RoundHalfEven(static_cast<double>(value) * factor));
}

std::string WeaponStatPercent(float value) {
    return engine::Format("{0}%", {value});
}

WeaponStatRow WeaponStatRowOf(const char* name, std::string value, WeaponStatsGrade grade) {
    WeaponStatRow row;
    row.shown = true;
    row.name = name;
    row.value = std::move(value);
    row.grade = grade;
    return row;
}

// Sets the flag together with the text, because the second value counts as present by hasSecond
// and not by the text being filled.
void SetWeaponStatSecond(WeaponStatRow& row, std::string text) {
    row.hasSecond = true;
    row.second = std::move(text);
}

}  // namespace

const char* GradeLetter(WeaponStatsGrade grade) {
    switch (grade) {
        case WeaponStatsGrade::Grade_C:
            return "C";
        case WeaponStatsGrade::Grade_B:
            return "B";
        case WeaponStatsGrade::Grade_A:
            return "A";
        case WeaponStatsGrade::Grade_S:
            return "S";
        case WeaponStatsGrade::Grade_SS:
            return "SS";
    }
    // Reached only by a value outside the five cases; it falls back to the same grade a new row
    // starts with.
    return "C";
}

WeaponStatsView StatsOfWeapon(WeaponTab tab, int id, int level, int maxLevel) {
    WeaponStatsView view;
    // Set before any lookup, so it holds even when the rows stay hidden. A level above maxLevel
    // also counts as the top.
    view.atTopLevel = level >= maxLevel;
    const GameData& data = GameData::Instance();
    auto& rows = view.rows;
    // A tab whose table is not loaded matches no branch and returns the view with hidden rows and
    // battle power 0.
    if ((tab == WeaponTab::Rifle || tab == WeaponTab::Special) && data.staticGunData) {
        const StaticGunTable& table = *data.staticGunData;
        auto s = table.GetBaseStats(id, level);
        auto top = table.GetBaseStats(id, maxLevel);
        // Both levels must be found before the first row is written, so the panel is never half
        // filled.
        if (!s || !top) return view;
        // The rate is worked out from the id and the statistics, and the same result feeds both
        // the text and the grade.
        const float fireRate = StaticGunTable::FireRate(id, *s);
        rows[0] = WeaponStatRowOf("DAMAGE", ScaledWeaponStat(s->_damage, 10), WeaponStatsGrades::GunDamage(s->_damage));
        SetWeaponStatSecond(rows[0], ScaledWeaponStat(top->_damage, 10));
        rows[1] =
            WeaponStatRowOf("FIRE RATE", ScaledWeaponStat(fireRate, 100), WeaponStatsGrades::GunFireRate(fireRate));
        rows[2] = WeaponStatRowOf("CRIT RATE", WeaponStatPercent(s->_criticalRate),
                                  WeaponStatsGrades::GunCritRate(s->_criticalRate));
        // The statistic is a bonus on top of normal damage, so a bonus of 50 is shown as 150,
        // while the grade is chosen from the bare 50.
        rows[3] = WeaponStatRowOf("CRIT DMG", WeaponStatPercent(100 + s->_criticalDamageBonus),
                                  WeaponStatsGrades::GunCritDamage(s->_criticalDamageBonus));
        // Multiplied before rounding, which keeps two decimals of the power in an integer: 3.456
        // becomes 345.6 and then 346.
        view.battlePower = engine::RoundHalfEven(100.0 * StaticGunTable::BattlePower(id, *s));
    } else if (tab == WeaponTab::Grenade && data.staticGrenadeData) {
        auto s = data.staticGrenadeData->GetBaseStats(id, level);
        auto top = data.staticGrenadeData->GetBaseStats(id, maxLevel);
        if (!s || !top) return view;
        // Grenades fill three rows; rows[3] is left untouched and so stays hidden.
        rows[0] =
            WeaponStatRowOf("DAMAGE", ScaledWeaponStat(s->_damage, 10), WeaponStatsGrades::GrenadeDamage(s->_damage));
        SetWeaponStatSecond(rows[0], ScaledWeaponStat(top->_damage, 10));
        rows[1] =
            WeaponStatRowOf("RADIUS", ScaledWeaponStat(s->_radius, 100), WeaponStatsGrades::GrenadeRadius(s->_radius));
        SetWeaponStatSecond(rows[1], ScaledWeaponStat(top->_radius, 100));
        rows[2] = WeaponStatRowOf("COOLDOWN", engine::Format("{0:f2}s", {s->_cooldown}),
                                  WeaponStatsGrades::GrenadeCooldown(s->_cooldown));
        SetWeaponStatSecond(rows[2], engine::Format("{0:f2}s", {top->_cooldown}));
        view.battlePower = engine::RoundHalfEven(100.0 * StaticGrenadeTable::BattlePower(*s));
    } else if (tab == WeaponTab::MeleeWeapon && data.staticMeleeWeaponData) {
        auto s = data.staticMeleeWeaponData->GetBaseStats(id, level);
        auto top = data.staticMeleeWeaponData->GetBaseStats(id, maxLevel);
        if (!s || !top) return view;
        rows[0] =
            WeaponStatRowOf("DAMAGE", ScaledWeaponStat(s->_damage, 10), WeaponStatsGrades::MeleeDamage(s->_damage));
        SetWeaponStatSecond(rows[0], ScaledWeaponStat(top->_damage, 10));
        // From here on the melee rows have no second value; only damage is compared with the top
        // level.
        rows[1] = WeaponStatRowOf("ATK RATE", ScaledWeaponStat(s->_attackTimePerSecond, 100),
                                  WeaponStatsGrades::MeleeAttackSpeed(s->_attackTimePerSecond));
        rows[2] = WeaponStatRowOf("CRIT RATE", WeaponStatPercent(s->_criticalRate),
                                  WeaponStatsGrades::MeleeCritRate(s->_criticalRate));
        rows[3] = WeaponStatRowOf("CRIT DMG", WeaponStatPercent(100 + s->_criticalDamageBonus),
                                  WeaponStatsGrades::MeleeCritDamage(s->_criticalDamageBonus));
        view.battlePower = engine::RoundHalfEven(100.0 * StaticMeleeWeaponTable::BattlePower(*s));
    }
    return view;
}

}  // namespace game
