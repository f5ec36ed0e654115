#pragma once
// The soldier's weapons: the normal gun, the special gun, a gun picked up in the stage and the
// melee weapon, which one is in hand, and the switching rules. Weapons are scene objects shown
// while in hand and hidden otherwise; they are held by handle, so a weapon destroyed since
// (a replaced drop gun) reads as absent instead of dangling.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"

namespace game {

class WeaponSlots {
public:
    using Ref = engine::Handle<engine::GameObject>;

    Ref normalGun, specialGun, dropGun, meleeWeapon;

    WeaponType CurrentType() const { return currentType_; }
    engine::GameObject* Current() const { return current_.Get(); }
    bool IsUsingNormalGun() const { return isUsingNormalGun_; }
    bool IsGunInHand() const;
    bool HasSpecialGun() const { return static_cast<bool>(specialGun); }
    bool HasDropGun() const { return static_cast<bool>(dropGun); }
    engine::GameObject* Slot(WeaponType type) const;

    // Puts that weapon in hand: hides the one in hand, shows the new one. Nothing when it is
    // already in hand. The type alone does not decide that: after a second drop gun replaced
    // the first, the type is still DropGun but the weapon is another one. A weapon that does
    // not exist is refused (false). Grenade keeps the weapon in hand. True when it changed.
    bool Switch(WeaponType type);
    // Forget what is in hand, so the next Switch happens whatever it names (revive).
    void ForgetCurrent();

    // The switch button: from the normal gun to the drop gun if one is held, else to the
    // special gun if one exists (None: stay); from any other gun back to the normal gun.
    WeaponType SwitchButtonTarget() const;
    // After a melee swing: back to the normal gun if it was in use, else the drop gun, else
    // the special gun.
    WeaponType AfterMeleeTarget() const;

    // A new drop gun replaces the one held; the old one is handed back for destruction.
    Ref ReplaceDropGun(Ref newGun);
    // Hides and forgets the drop gun and goes back to the normal gun.
    void UnequipDropGun();

private:
    Ref current_;
    WeaponType currentType_ = WeaponType::None;
    bool isUsingNormalGun_ = true;
};

}  // namespace game
