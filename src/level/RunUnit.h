#pragma once
// What the run and the map ask of every unit they register. BaseUnit (and stand-ins in tests)
// implement it; the registry keeps the unit's component and reaches this through a cast, so
// neither the map nor the game controller needs the unit model.
#include <cstdint>

#include "engine/core/Math.h"

namespace game {

// Reasons a unit holds still. Each is its own bit, so releasing one never releases another:
// freezing the run (death, finish) leaves a stun running, and the end of a stun leaves a frozen
// unit frozen.
class UnitHolds {
public:
    enum Hold : uint8_t { kFrozen = 1, kStunned = 2 };

    void SetFrozen(bool on) { Set(kFrozen, on); }
    void SetStunned(bool on) { Set(kStunned, on); }
    bool frozen() const { return (bits_ & kFrozen) != 0; }
    bool stunned() const { return (bits_ & kStunned) != 0; }
    // A unit thinks (moves, aims, attacks) only while nothing holds it.
    bool CanThink() const { return bits_ == 0; }
    void Clear() { bits_ = 0; }

private:
    void Set(Hold h, bool on) { bits_ = on ? static_cast<uint8_t>(bits_ | h) : static_cast<uint8_t>(bits_ & ~h); }
    uint8_t bits_ = 0;
};

class IRunUnit {
public:
    virtual ~IRunUnit() = default;

    virtual UnitHolds& Holds() = 0;
    // Map bookkeeping of enemies (main units must die before their zone clears).
    virtual bool IsMainUnit() const { return false; }
    virtual int ZoneId() const { return -1; }
    // The rubber boat keeps running while the run freezes every other unit.
    virtual bool IsBoat() const { return false; }
    // Leaves play: back to its pool, or removed.
    virtual void Deactive() {}
    // Outside the camera's view (stragglers of passed zones are removed only then).
    virtual bool IsOutOfScreen() const { return true; }
};

}  // namespace game
