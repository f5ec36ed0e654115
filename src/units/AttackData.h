#pragma once
// One record per attack (shot, swing, blast, contact), handed to every victim it reaches.
// Victims change it in place (debuffs, blast falloff, piercing decay), so later victims see
// the changed damage: share it through AttackRecord, never copy it per victim.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/GameEnums.h"
#include "units/DebuffData.h"

namespace game {

class BaseUnit;

struct AttackData {
    // A handle: an attacker destroyed, or reused from its pool since, reads as gone.
    engine::Handle<BaseUnit> attacker;
    float damage = 0;
    float radiusDealDamage = 0;  // area attacks; 0 for a single target
    bool isCritical = false;
    WeaponType weapon = WeaponType::NormalGun;
    int weaponId = -1;                // the gun that fired; -1 for every other attack
    std::vector<DebuffData> debuffs;  // empty: none

    AttackData() = default;
    AttackData(BaseUnit* attacker_, float damage_, float radiusDealDamage_ = 0, bool isCritical_ = false,
               WeaponType weapon_ = WeaponType::NormalGun, int weaponId_ = -1, std::vector<DebuffData> debuffs_ = {});

    BaseUnit* Attacker() const;
    // Gone, or dead: an attack whose attacker died before it landed deals nothing.
    bool IsAttackerDead() const;
    bool HasDebuffs() const { return !debuffs.empty(); }
};

using AttackRecord = std::shared_ptr<AttackData>;

template <class... Args>
AttackRecord MakeAttack(Args&&... args) {
    return std::make_shared<AttackData>(std::forward<Args>(args)...);
}

}  // namespace game
