#pragma once
// A weapon in a unit's hands: adds its statistics to the wielder's while held.
#include <string>
#include <vector>

#include "units/AttackData.h"
#include "units/BaseEquipment.h"

namespace game {

class BaseWeapon : public BaseEquipment {
public:
    std::vector<std::string> attackSounds;  // one is played at random per attack
    float damage = 0;
    float attackTimePerSecond = 0;
    float criticalRate = 0;
    float criticalDamageBonus = 0;

    // Init(level), then the weapon's damage, attacks per second, critical rate and bonus are
    // added to the wielder's statistics.
    void ApplyOptions(BaseUnit& unit) override;
    virtual void Attack(AttackRecord attackData) = 0;
    // A random attack sound through the sound manager's effect channel; nothing without sounds.
    virtual void PlaySoundAttack();
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
