#pragma once
// The live statistics of one unit, reset from its kind-and-level asset and adjusted by its
// weapon, boosters, skills and modifiers.
#include "foundation/GameEnums.h"

namespace game {

class SO_BaseUnitStats;

class UnitStats {
public:
    static constexpr float kMinMoveSpeed = 0.2f;

    float damage = 0;
    float hp = 0;
    float maxHp = 0;
    float moveSpeed = 0;
    float attackTimePerSecond = 0;
    float criticalRate = 0;                       // percent
    float criticalDamageBonus = 0;                // percent
    const SO_BaseUnitStats* baseStats = nullptr;  // shared asset, not owned

    float Damage() const { return damage; }
    float HP() const { return hp; }
    float MaxHp() const { return maxHp; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackTimePerSecond() const { return attackTimePerSecond; }
    float CriticalRate() const { return criticalRate; }
    float CriticalDamageBonus() const { return criticalDamageBonus; }
    // Seconds between two attacks; a unit with 0 attacks per second never attacks (infinity).
    float AttackRate() const;

    // Stores the asset, resets to it and fills the hit points. A null asset is logged and
    // leaves zeros.
    void Init(const SO_BaseUnitStats* stats);
    // Copies everything but the current hit points from the asset.
    void ResetToBaseStats();
    // Adds and clamps: a result at or below 0 becomes 0, except the move speed, which stays
    // at least kMinMoveSpeed.
    void AdjustStats(float value, StatsType type);
    // Overwrites without clamping (used for the hit points).
    void SetStats(float value, StatsType type);
    float Get(StatsType type) const;

private:
    float* Field(StatsType type);
};

}  // namespace game
