#pragma once
// Grades of weapon statistics shown on the weapon screens, and the expected damage of one
// hit that battle power starts from.
#include "foundation/GameEnums.h"

namespace game {

struct WeaponStatsGrades {
    static WeaponStatsGrade GunDamage(float value);
    static WeaponStatsGrade GunFireRate(float value);
    static WeaponStatsGrade GunCritRate(float value);
    static WeaponStatsGrade GunCritDamage(float value);
    static WeaponStatsGrade GrenadeDamage(float value);
    static WeaponStatsGrade GrenadeRadius(float value);
    static WeaponStatsGrade GrenadeCooldown(float value);  // lower is better
    static WeaponStatsGrade MeleeDamage(float value);
    static WeaponStatsGrade MeleeAttackSpeed(float value);
    static WeaponStatsGrade MeleeCritRate(float value);
    static WeaponStatsGrade MeleeCritDamage(float value);

    // D x (1 - c) + D x c x (1 + bonus / 100), c = rate / 100; 32-bit arithmetic throughout.
    static float ExpectedHitDamage(float damage, float criticalRate, float criticalDamageBonus);
};

}  // namespace game
