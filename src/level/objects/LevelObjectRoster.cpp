/*
 * Enters the level object components in the engine's registry under string names, and may be
 * called repeatedly.
 */
#include "level/objects/LevelObjectRoster.h"

#include "engine/resources/ComponentRegistry.h"
#include "level/objects/AutoMoveBar.h"
#include "level/objects/AutomaticElevator.h"
#include "level/objects/Elevator.h"
#include "level/objects/ExplosiveBridge.h"
#include "level/objects/MoveByWaypoints.h"
#include "level/objects/Waypoint.h"

namespace game {

void RegisterLevelObjectComponents() {
    using engine::ComponentRegistry;
    // "Elevator" stands for the whole set, as all six are registered together. Registering it
    // elsewhere first would make this function skip the other five.
    if (ComponentRegistry::Has("Elevator")) return;
    ComponentRegistry::Register<Elevator>("Elevator");
    ComponentRegistry::Register<AutomaticElevator>("AutomaticElevator");
    ComponentRegistry::Register<ExplosiveBridge>("ExplosiveBridge");
    ComponentRegistry::Register<AutoMoveBar>("AutoMoveBar");
    ComponentRegistry::Register<MoveByWaypoints>("MoveByWaypoints");
    ComponentRegistry::Register<Waypoint>("Waypoint");
}

}  // namespace game
