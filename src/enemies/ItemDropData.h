#pragma once
// What a dropped item gives: a health pack, coins (value is the total) or a special gun.
// Travels with GetItemDrop when the soldier collects a pickup.
#include "foundation/GameEnums.h"

namespace game {

struct ItemDropData {
    ItemDropType type = ItemDropType::Coin;
    float value = 0;
    float dropRate = 0;  // percent, 0..100: the chance that this entry is the one dropped

    ItemDropData() = default;
    ItemDropData(ItemDropType type_, float value_, float dropRate_) : type(type_), value(value_), dropRate(dropRate_) {}

    bool IsGun() const { return static_cast<int>(type) >= static_cast<int>(ItemDropType::GunSpread); }
    // The special gun a gun pickup gives (100 for GunSpread ... 108 for GunFlame); -1 otherwise.
    int GunId() const { return IsGun() ? 100 + (static_cast<int>(type) - static_cast<int>(ItemDropType::GunSpread)) : -1; }
};

}  // namespace game
