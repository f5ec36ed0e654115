#pragma once
// A status effect carried by an attack record.
#include "foundation/GameEnums.h"

namespace game {

struct DebuffData {
    DebuffType type = DebuffType::None;
    float duration = 0;  // seconds
    float damage = 0;    // meaning depends on the type (a percentage for TakeMoreDamageWhenHighHP)

    DebuffData() = default;
    DebuffData(DebuffType type_, float duration_, float damage_) : type(type_), duration(duration_), damage(damage_) {}
};

}  // namespace game
