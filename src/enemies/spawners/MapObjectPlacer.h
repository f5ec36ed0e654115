#pragma once
// Turns the map objects the loader keeps as data into scene objects under the map: the boss
// arena with its lock walls and boss, the air-strike and helicopter trigger points (their data
// is the stage's spawn data, the map gives their place), and the level objects.
namespace game {

class Map;
struct MapObjectData;

// The builders of those types.
void RegisterMapObjectPlacers();
// The air fights of a map that places none: the pass over the whole map that the run sets as
// the map's `placeObjects`.
void PlaceMapObjects(Map& map);
// One boss arena; false (logged) for an object without a boss.
bool PlaceBossArena(Map& map, const MapObjectData& object);

}  // namespace game
