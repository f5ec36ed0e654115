/*
 * Turns weapon statistics into grades by fixed thresholds and computes the average damage of one
 * hit. Statistics where higher is better go through AtLeast, directly or by way of CritDamage;
 * grenade cooldown has its own chain of upper limits. The functions keep no state, so the result
 * depends on the arguments alone.
 */
#include "profile/static/WeaponStatsGrades.h"

namespace game {

namespace {

// Thresholds from the best grade down: SS, S, A, B.
struct Thresholds {
    // Must descend, because AtLeast returns at the first threshold reached.
    float ss, s, a, b;
};

// Thresholds are inclusive: with 40, 25, 10 and 3.5, a value of 25 is S, 24.9 is A and 3.4 is C.
// NaN fails each comparison and ends as C.
WeaponStatsGrade AtLeast(float v, Thresholds t) {
    if (v >= t.ss) return WeaponStatsGrade::Grade_SS;
    if (v >= t.s) return WeaponStatsGrade::Grade_S;
    if (v >= t.a) return WeaponStatsGrade::Grade_A;
    if (v >= t.b) return WeaponStatsGrade::Grade_B;
    return WeaponStatsGrade::Grade_C;
}

// Critical damage needs more than the top threshold for SS: exactly 100 is S.
WeaponStatsGrade CritDamage(float v) {
    if (v > 100.0f) return WeaponStatsGrade::Grade_SS;
    // Values above 100 have already returned, and 1e30 keeps the rest from reaching SS, so 100
    // falls to the S threshold of 80.
    return AtLeast(v, {1e30f, 80, 60, 50});
}

}  // namespace

WeaponStatsGrade WeaponStatsGrades::GunDamage(float v) {
    return AtLeast(v, {40, 25, 10, 3.5f});
}
WeaponStatsGrade WeaponStatsGrades::GunFireRate(float v) {
    return AtLeast(v, {6.5f, 5, 2.2f, 1});
}
WeaponStatsGrade WeaponStatsGrades::GunCritRate(float v) {
    return AtLeast(v, {20, 15, 10, 5});
}
WeaponStatsGrade WeaponStatsGrades::GunCritDamage(float v) {
    return CritDamage(v);
}
WeaponStatsGrade WeaponStatsGrades::GrenadeDamage(float v) {
    return AtLeast(v, {100, 50, 25, 15});
}
WeaponStatsGrade WeaponStatsGrades::GrenadeRadius(float v) {
    return AtLeast(v, {3, 2.5f, 2, 1});
}
WeaponStatsGrade WeaponStatsGrades::GrenadeCooldown(float v) {
    // Upper limits, tested from the smallest: 1.5 is S, 1.6 is A and anything above 4 is C.
    if (v <= 0.5f) return WeaponStatsGrade::Grade_SS;
    if (v <= 1.5f) return WeaponStatsGrade::Grade_S;
    if (v <= 3.0f) return WeaponStatsGrade::Grade_A;
    if (v <= 4.0f) return WeaponStatsGrade::Grade_B;
    return WeaponStatsGrade::Grade_C;
}
WeaponStatsGrade WeaponStatsGrades::MeleeDamage(float v) {
    return AtLeast(v, {100, 70, 50, 30});
}
WeaponStatsGrade WeaponStatsGrades::MeleeAttackSpeed(float v) {
    return AtLeast(v, {2, 1, 0.5f, 0.25f});
}
WeaponStatsGrade WeaponStatsGrades::MeleeCritRate(float v) {
    return AtLeast(v, {50, 35, 15, 5});
}
WeaponStatsGrade WeaponStatsGrades::MeleeCritDamage(float v) {
    return CritDamage(v);
}

float WeaponStatsGrades::ExpectedHitDamage(float damage, float criticalRate, float criticalDamageBonus) {
    // Rate and bonus are percentages. Damage 100, rate 20 and bonus 50 give c = 0.2 and k = 1.5,
    // so 80 from ordinary hits plus 30 from critical ones makes 110. The rate should lie within 0
    // to 100; above that the ordinary share turns negative.
    float c = criticalRate / 100.0f;
    float k = 1.0f + criticalDamageBonus / 100.0f;
    return damage * (1.0f - c) + damage * c * k;
}

}  // namespace game
