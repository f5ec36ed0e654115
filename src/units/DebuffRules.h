#pragma once
// How an enemy receiver applies the debuffs of an attack record. Changes to the damage stay in
// the shared record, so later receivers of the same attack see them.
#include "units/AttackData.h"

namespace game {

class BaseUnit;

class DebuffRules {
public:
    static constexpr float kHighHpFraction = 0.5f;
    static constexpr const char* TEXT_REFLECT = "REFLECT";

    // Each debuff in list order: Stun stuns the receiver; TakeMoreDamageWhenHighHP multiplies
    // the damage by 1 + damage / 100 while the receiver has at least half its hit points;
    // Reflect zeroes the damage for a final boss and shows "REFLECT" on any other enemy. The
    // other kinds do nothing to enemies.
    static void ApplyToEnemy(AttackData& attack, BaseUnit& receiver, bool isFinalBoss);
};

}  // namespace game
