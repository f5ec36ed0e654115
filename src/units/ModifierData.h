#pragma once
// A change to one statistic while it is active (a slowing fire patch, a skill).
#include "foundation/GameEnums.h"

namespace game {

struct ModifierData {
    StatsType stats = StatsType::Damage;
    ModifierType type = ModifierType::AddPoint;
    float value = 0;  // points, or a fraction for AddPercentBase (0.15 is 15 %)

    ModifierData() = default;
    ModifierData(StatsType stats_, ModifierType type_, float value_) : stats(stats_), type(type_), value(value_) {}
    // Exact comparison: removal takes the entry that was added with these very values.
    bool operator==(const ModifierData&) const = default;
};

}  // namespace game
