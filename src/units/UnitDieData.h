#pragma once
// Posted with UnitDie when a unit dies.
#include <optional>

#include "engine/core/Object.h"
#include "units/AttackData.h"

namespace game {

class BaseUnit;

struct UnitDieData {
    engine::Handle<BaseUnit> unit;
    // The record that killed it (a copy of its state at the kill); none for plain damage.
    std::optional<AttackData> attackData;

    UnitDieData() = default;
    UnitDieData(BaseUnit* unit_, const AttackData* attackData_);
    BaseUnit* Unit() const;
};

}  // namespace game
