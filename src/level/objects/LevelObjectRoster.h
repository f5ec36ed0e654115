#pragma once
// Registers the level objects that need only the level layer (lifts, bridge, bar, waypoint
// movers); the destructible scenery, a unit, is registered with the enemy kinds.
namespace game {
void RegisterLevelObjectComponents();
}
