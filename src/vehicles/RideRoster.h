#pragma once
// Registers the rides with the template loader and has a map place its boat set-ups and chasing
// submarines from its map objects (types "CustomMapRacingBoat", "CustomMapTranportBoat",
// "ChasingSubmarine"). Idempotent.
namespace game {

class Map;

void RegisterRideComponents();
// The ride objects of a map, built under the map object.
void PlaceRideObjects(Map& map);

}  // namespace game
