#pragma once
// What the rides ask of the run and of the soldier who rides them. The run (which knows the game
// controller and the soldier) provides one to its scene; the defaults keep a ride working on its own in tests
// and tools: no player unit, units registered through the level objects' table, a rider that only
// takes the unit's own on-vehicle flag.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Component;
}

namespace game {

class BaseUnit;

// The soldier's poses around the rides.
enum class RiderPose { IdleInJet, Parachute, Idle };

class RideServices : public engine::SceneProvided<RideServices> {
public:
    virtual ~RideServices() = default;

    // The run's player unit: the soldier on foot, the boat on a boat map; null when none.
    virtual engine::Component* Player() const { return nullptr; }
    virtual void SetPlayer(engine::Component* /*unit*/) {}
    // The run's unit table.
    virtual void AddUnit(BaseUnit* unit);
    // The selected soldier from its template, activated at (0, 0) with its level; not registered.
    virtual BaseUnit* CreateRider();

    // Riding switches the rider's own moving, jumping and turning off (and back on).
    virtual void SetRiding(BaseUnit& rider, bool riding);
    virtual void FaceRight(BaseUnit& /*rider*/) {}
    // Where a dead rider comes back.
    virtual void SetRevivePoint(BaseUnit& /*rider*/, engine::Vector2 /*point*/) {}
    virtual void PlayPose(BaseUnit& /*rider*/, RiderPose /*pose*/) {}
    // The puff of dust when the soldier lands from the jet.
    virtual void PlayLandingDust(BaseUnit& /*rider*/) {}
};

}  // namespace game
