/*
 * Walks an attack's debuffs once, acting on the receiver or changing the damage in the record
 * itself, so the caller must read attack.damage afterwards.
 */
#include "units/DebuffRules.h"

#include "units/BaseUnit.h"
#include "units/CombatServices.h"

namespace game {

void DebuffRules::ApplyToEnemy(AttackData& attack, BaseUnit& receiver, bool isFinalBoss) {
    for (const DebuffData& d : attack.debuffs) {
        switch (d.type) {
            case DebuffType::Stun:
                receiver.GetStun(d.duration);
                break;
            case DebuffType::TakeMoreDamageWhenHighHP:
                // A value of 20 turns 100 damage into 120, and a second such debuff makes it 144.
                // After a final boss's Reflect the damage stays 0, whatever follows.
                if (receiver.HpPercent() >= kHighHpFraction) attack.damage *= 1 + d.damage / 100.0f;
                break;
            case DebuffType::Reflect:
                if (isFinalBoss) {
                    attack.damage = 0;
                } else {
                    CombatServices::Current().ShowText(TEXT_REFLECT, receiver.BodyCenterPoint().position(),
                                                       engine::Color::White(), 3);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace game
