/*
 * Builds the records of an attack and of a death, and resolves the units they name. Both keep
 * handles instead of pointers, so each lookup can give null and has to be tested before use.
 */
#include "units/AttackData.h"

#include "units/BaseUnit.h"
#include "units/UnitDieData.h"

namespace game {

AttackData::AttackData(BaseUnit* attacker_, float damage_, float radiusDealDamage_, bool isCritical_,
                       WeaponType weapon_, int weaponId_, std::vector<DebuffData> debuffs_)
    : attacker(attacker_),
      damage(damage_),
      radiusDealDamage(radiusDealDamage_),
      isCritical(isCritical_),
      weapon(weapon_),
      weaponId(weaponId_),
      debuffs(std::move(debuffs_)) {}

bool AttackData::IsAttackerDead() const {
    BaseUnit* a = attacker.Get();
    // A record built with no attacker at all also answers true.
    return a == nullptr || a->isDead;
}

UnitDieData::UnitDieData(BaseUnit* unit_, const AttackData* attackData_) : unit(unit_) {
    // Copied by value, so later changes to the shared attack record do not reach the death data.
    if (attackData_ != nullptr) attackData = *attackData_;
}

}  // namespace game

namespace game {
BaseUnit* AttackData::Attacker() const {
    return attacker.Get();
}
BaseUnit* UnitDieData::Unit() const {
    return unit.Get();
}
}  // namespace game
