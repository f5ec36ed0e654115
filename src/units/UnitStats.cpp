/*
 * Holds a unit's live numbers, filled from its asset and then changed one statistic at a time.
 * Init comes first, as it stores the asset that ResetToBaseStats reads again later. Get,
 * AdjustStats and SetStats all reach their member through Field.
 */
#include "units/UnitStats.h"

#include <limits>

#include "engine/core/Log.h"
#include "profile/static/SO_BaseUnitStats.h"

namespace game {

float UnitStats::AttackRate() const {
    // No attacks per second means an endless wait between attacks; 4 per second gives 0.25
    // seconds.
    if (!(attackTimePerSecond > 0)) return std::numeric_limits<float>::infinity();
    return 1.0f / attackTimePerSecond;
}

void UnitStats::Init(const SO_BaseUnitStats* stats) {
    baseStats = stats;
    if (stats == nullptr) {
        engine::Log::Error("UnitStats : no statistics asset");
        // The numbers from before stay in place.
        return;
    }
    ResetToBaseStats();
    // Only Init refills the hit points, after maxHp is set. ResetToBaseStats leaves hp alone, so
    // rebuilding statistics in mid-life does not heal.
    hp = maxHp;
}

void UnitStats::ResetToBaseStats() {
    if (baseStats == nullptr) return;
    maxHp = baseStats->HP();
    damage = baseStats->Damage();
    attackTimePerSecond = baseStats->AttackTimePerSecond();
    criticalRate = baseStats->CriticalRate();
    criticalDamageBonus = baseStats->CriticalDamageBonus();
    moveSpeed = baseStats->MoveSpeed();
}

// A statistic without a case here reads as 0, and changes to it are dropped.
float* UnitStats::Field(StatsType type) {
    switch (type) {
        case StatsType::Damage:
            return &damage;
        case StatsType::Hp:
            return &hp;
        case StatsType::MaxHp:
            return &maxHp;
        case StatsType::MoveSpeed:
            return &moveSpeed;
        case StatsType::AttackTimePerSecond:
            return &attackTimePerSecond;
        case StatsType::CriticalRate:
            return &criticalRate;
        case StatsType::CriticalDamageBonus:
            return &criticalDamageBonus;
    }
    return nullptr;
}

float UnitStats::Get(StatsType type) const {
    const float* f = const_cast<UnitStats*>(this)->Field(type);
    return f ? *f : 0;
}

void UnitStats::AdjustStats(float value, StatsType type) {
    float* f = Field(type);
    if (f == nullptr) return;
    float result = *f + value;
    if (type == StatsType::MoveSpeed) {
        // Speed stops at its own minimum, other statistics at 0: damage 5 adjusted by -8 becomes
        // 0.
        result = result < kMinMoveSpeed ? kMinMoveSpeed : result;
    } else if (!(result > 0)) {
        result = 0;
    }
    *f = result;
}

void UnitStats::SetStats(float value, StatsType type) {
    // Stores the value as given, without the limits AdjustStats applies.
    if (float* f = Field(type)) *f = value;
}

}  // namespace game
