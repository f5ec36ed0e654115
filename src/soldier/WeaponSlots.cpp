/*
 * Tracks which weapon object is in hand and which type is selected; the two differ while a grenade
 * is selected. Switch is where both change together and where objects are shown or hidden. The two
 * target methods only name a weapon, which the caller then passes to Switch.
 */
#include "soldier/WeaponSlots.h"

#include "engine/core/Log.h"
#include "foundation/EnumTraits.h"

namespace game {

engine::GameObject* WeaponSlots::Slot(WeaponType type) const {
    switch (type) {
        case WeaponType::NormalGun:
            return normalGun.Get();
        case WeaponType::SpecialGun:
            return specialGun.Get();
        case WeaponType::DropGun:
            return dropGun.Get();
        case WeaponType::MeleeWeapon:
            return meleeWeapon.Get();
        default:
            return nullptr;
    }
}

bool WeaponSlots::IsGunInHand() const {
    return current_ && (currentType_ == WeaponType::NormalGun || currentType_ == WeaponType::SpecialGun ||
                        currentType_ == WeaponType::DropGun);
}

bool WeaponSlots::Switch(WeaponType type) {
    if (type == WeaponType::Grenade) {
        if (currentType_ == WeaponType::Grenade) return false;
        // The held object stays in place and visible, but IsGunInHand turns false until the next
        // Switch.
        currentType_ = type;
        return true;
    }
    engine::GameObject* next = Slot(type);
    if (next == nullptr) {
        engine::Log::Warning("Cannot switch to a missing weapon: " + std::string(EnumName(type)));
        return false;
    }
    if (type == currentType_ && current_.Get() == next) return false;
    if (engine::GameObject* held = current_.Get(); held != nullptr && held != next) held->SetActive(false);
    // Melee and grenade leave this flag alone, so AfterMeleeTarget can still tell which kind of
    // gun was used before.
    if (type == WeaponType::NormalGun) isUsingNormalGun_ = true;
    if (type == WeaponType::SpecialGun || type == WeaponType::DropGun) isUsingNormalGun_ = false;
    current_ = Ref(next);
    currentType_ = type;
    next->SetActive(true);
    return true;
}

void WeaponSlots::ForgetCurrent() {
    // Hides nothing: the next Switch no longer knows the old object and will not hide it either.
    currentType_ = WeaponType::None;
    current_.Reset();
}

WeaponType WeaponSlots::SwitchButtonTarget() const {
    if (currentType_ == WeaponType::NormalGun) {
        if (dropGun) return WeaponType::DropGun;
        if (specialGun) return WeaponType::SpecialGun;
        return WeaponType::None;
    }
    return WeaponType::NormalGun;
}

WeaponType WeaponSlots::AfterMeleeTarget() const {
    if (isUsingNormalGun_) return WeaponType::NormalGun;
    if (dropGun) return WeaponType::DropGun;
    if (specialGun) return WeaponType::SpecialGun;
    // The other guns are gone, for example after the drop gun's object was destroyed.
    return WeaponType::NormalGun;
}

WeaponSlots::Ref WeaponSlots::ReplaceDropGun(Ref newGun) {
    Ref old = dropGun;
    dropGun = newGun;
    // Handing in the gun already held returns an empty handle, so the caller does not destroy the
    // gun still in the slot.
    if (old == newGun) old.Reset();
    return old;
}

void WeaponSlots::UnequipDropGun() {
    if (engine::GameObject* g = dropGun.Get()) g->SetActive(false);
    // Must run before the slot is reset, while the two objects can still be compared.
    if (current_.Get() == dropGun.Get()) ForgetCurrent();
    dropGun.Reset();
    Switch(WeaponType::NormalGun);
}

}  // namespace game
