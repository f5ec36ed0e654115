#pragma once
// What the soldier's controls show, whichever look shows them: the on-screen buttons of a touch
// screen or the desktop strip. UIController's readout calls write it, and both looks are drawn
// from it, so they never disagree.
#include <string>

namespace game {

struct ControlReadouts {
    int grenades = 0;
    bool grenadeUsable = true;    // the grenade button takes a press
    bool grenadeCooling = false;  // its cooldown runs
    float grenadeCooldown = 1;    // the cooldown's progress, 1 when done
    std::string grenadeSeconds;   // the seconds text while it runs

    bool normalGun = true;  // the normal gun in hand: infinite ammunition
    int specialAmmo = 0;
    bool switchGunUsable = true;

    bool hpBoosterShown = false;  // campaign stages only
    int hpBoosters = 0;
    bool hpBoosterUsable = false;

    bool autoFire = false;

    bool skillShown = false;  // the soldier has an active skill
    int skillId = -1;
    bool skillReady = false;
    float skillCooldown = 1;  // the cooldown's progress, 1 when done
    int skillSeconds = 0;     // whole seconds left of it

    bool operator==(const ControlReadouts&) const = default;
};

}  // namespace game
