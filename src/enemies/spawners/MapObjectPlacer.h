#pragma once
// Turns the map objects the loader keeps as data into scene objects under the map: the boss
// arena with its lock walls and boss, the air-strike and helicopter trigger points (their data
// is the stage's spawn data, the map gives their place). Installed as Map::placeObjects.
namespace game {

class Map;
struct MapObjectData;

void PlaceMapObjects(Map& map);
// One boss arena; false (logged) for an object without a boss.
bool PlaceBossArena(Map& map, const MapObjectData& object);

}  // namespace game
