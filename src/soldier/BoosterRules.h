#pragma once
// What the boosters chosen before a campaign stage do to the soldier's statistics for the whole
// stage: Damage adds a tenth of the current damage, Speed a tenth of the soldier's base move speed,
// Critical a tenth of the current critical rate; Coin Magnet only switches the coin magnet on; Hp
// (the HUD's heal button) and Grenade change no statistic.
#include <vector>

#include "foundation/GameEnums.h"
#include "units/UnitStats.h"

namespace game {

struct BoosterBuffs {
    bool damage = false;
    bool speed = false;
    bool critical = false;
    bool coinMagnet = false;
    bool operator==(const BoosterBuffs&) const = default;
};

class BoosterRules {
public:
    static constexpr float kStatShare = 0.1f;
    // A grenade thrown while the damage booster acts hits this much harder than its own damage.
    static constexpr float kGrenadeDamageWhenBuffed = 1.15f;

    // Applies `selected` to `stats` in order; `baseMoveSpeed` is the soldier's own move speed
    // before any weapon or booster.
    static BoosterBuffs Apply(UnitStats& stats, float baseMoveSpeed, const std::vector<BoosterType>& selected);
};

}  // namespace game
