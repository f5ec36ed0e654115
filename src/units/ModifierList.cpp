/*
 * Keeps a unit's modifiers and adds them onto its statistics. Apply builds on the values it finds,
 * so they must be reset to the asset's first, or the same modifiers count twice.
 */
#include "units/ModifierList.h"

#include <algorithm>

namespace game {

bool ModifierList::Remove(const ModifierData& data) {
    auto it = std::find(items_.begin(), items_.end(), data);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

void ModifierList::Apply(UnitStats& stats, float baseHp, float baseMoveSpeed) const {
    for (const ModifierData& m : items_) {
        if (m.stats == StatsType::Hp) continue;
        float amount = m.value;
        if (m.type == ModifierType::AddPercentBase) {
            // Two modifiers of 0.1 raise a base maximum of 200 to 240, but a damage of 100 to 110
            // and then 121.
            float reference = m.stats == StatsType::MaxHp       ? baseHp
                              : m.stats == StatsType::MoveSpeed ? baseMoveSpeed
                                                                : stats.Get(m.stats);
            amount = m.value * reference;
        }
        stats.AdjustStats(amount, m.stats);
    }
}

}  // namespace game
