/*
 * Turns a kill into a result for the caller to post, advancing two counts that run until Reset.
 */
#include "soldier/KillCombo.h"

namespace game {

KillOutcome KillCombo::OnKill(bool isBoss, WeaponType weapon) {
    KillOutcome out;
    // A boss neither extends nor breaks either combo.
    if (isBoss) return out;
    out.counted = true;
    out.combo = ++countComboKill;
    if (weapon == WeaponType::SpecialGun) {
        out.bySpecialGun = true;
        out.specialCombo = ++countComboKillBySpecialGun;
    } else {
        // None breaks this run too.
        countComboKillBySpecialGun = 0;
    }
    out.byMelee = weapon == WeaponType::MeleeWeapon;
    out.byGrenade = weapon == WeaponType::Grenade;
    return out;
}

void KillCombo::Reset() {
    countComboKill = 0;
    countComboKillBySpecialGun = 0;
}

}  // namespace game
