#pragma once
// The ordered list of a unit's active stat modifiers and the last step of statistics assembly.
#include <vector>

#include "units/ModifierData.h"
#include "units/UnitStats.h"

namespace game {

class ModifierList {
public:
    void Add(const ModifierData& data) { items_.push_back(data); }
    // Removes the first entry equal in statistic, type and value; false when none matches.
    bool Remove(const ModifierData& data);
    void Clear() { items_.clear(); }
    const std::vector<ModifierData>& Items() const { return items_; }

    // Applies every modifier in list order. Hit-point modifiers are skipped. A percentage of
    // the maximum hit points or the move speed is taken of the asset's value (`baseHp`,
    // `baseMoveSpeed`), so those add up; a percentage of the other statistics is taken of the
    // statistic's value at that moment, so those compound in list order. Every change goes
    // through UnitStats::AdjustStats and its clamps.
    void Apply(UnitStats& stats, float baseHp, float baseMoveSpeed) const;

private:
    std::vector<ModifierData> items_;
};

}  // namespace game
