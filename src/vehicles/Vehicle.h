#pragma once
// A unit the soldier rides. The rider is taken as a plain unit: what only the soldier has
// (its moving and turning permissions, its revive point) goes through RideServices.
#include "engine/core/Object.h"
#include "level/RunUnit.h"
#include "units/BaseUnit.h"

namespace game {

class Vehicle : public BaseUnit, public IRunUnit {
public:
    // The unit riding it, or null while empty.
    virtual BaseUnit* Player() const = 0;
    void Idle() override {}
    virtual void GetIn(BaseUnit& rider) = 0;
    virtual void GetOut() = 0;

    // IRunUnit: a ride keeps going while the run freezes every other unit.
    UnitHolds& Holds() override { return holds_; }
    bool IsBoat() const override { return true; }
    bool IsOutOfScreen() const override { return false; }

    std::string_view TypeName() const override { return "Vehicle"; }

private:
    UnitHolds holds_;
};

}  // namespace game
