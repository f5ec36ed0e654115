#pragma once
// The soldier's kill combos: every kill but a boss's counts; kills by the special gun in a row
// count again on their own.
#include "foundation/GameEnums.h"

namespace game {

struct KillOutcome {
    bool counted = false;       // false for mini and final bosses
    int combo = 0;              // post GetComboKill with it
    bool bySpecialGun = false;  // post GetComboKillBySpecialGun(specialCombo) and KillEnemyBySpecialGun
    int specialCombo = 0;
    bool byMelee = false;    // post KillEnemyByKnife
    bool byGrenade = false;  // post KillEnemyByGrenade
};

class KillCombo {
public:
    int countComboKill = 0;
    int countComboKillBySpecialGun = 0;

    // `weapon` is the killing record's weapon; None when the unit died of plain damage.
    KillOutcome OnKill(bool isBoss, WeaponType weapon);
    // The combo timed out (or the soldier was renewed).
    void Reset();
};

}  // namespace game
