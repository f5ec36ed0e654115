// Tiled maps become map objects; faulty maps are refused with the file and the object named.
#include "LevelFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Map.h"
#include "level/MapTriggerPoint.h"
#include "level/Zone.h"

namespace level_test {
namespace {

using Json = nlohmann::ordered_json;

// Takes Tiled maps through the two steps of loading: ParseTiledMap checks the JSON and reports a
// fault by its JSON pointer, then MapLoader::Plan turns the result into pieces, zones and markers
// and reports a fault as text. The first test loads a fixture the whole way and probes the built
// scene with rays. The fault tests edit a fresh copy of that fixture for each case and expect the
// matching step to refuse it. The last test stops at the plan and checks where rotated and polygon
// shapes end up.
TEST_F(LevelTest, AFixtureMapBuildsGroundZonesTriggersAndMarkersInWorldUnits) {
    engine::LogCapture log;
    Map* map = LoadFixtureMap("two_zones.tmj");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->stageNameId, "9.1");
    EXPECT_EQ(map->playerSpawnPoint, (Vector2{2, 3}));
    EXPECT_EQ(map->mapEndPoint, (Vector2{38, 3}));
    EXPECT_FLOAT_EQ(map->marginTop.y, 12);
    EXPECT_FALSE(map->hasCameraInitialPoint);
    // With no camera marker the camera starts at the player's spawn point.
    EXPECT_EQ(map->cameraInitialPoint, map->playerSpawnPoint);

    // y flips: the floor (pixel rows 320..384 of a 384-pixel map) spans y 0..2.
    engine::Physics2D::SyncTransforms();
    int ground = engine::Layers::Mask(StaticValue::LAYER_GROUND());
    int obstacle = engine::Layers::Mask(StaticValue::LAYER_OBSTACLE());
    // Cast down from y 10 on the ground layer alone, so the hit is the floor's top: (384 - 320) px
    // / 32 px per metre = 2.
    auto hit = engine::Physics2D::Raycast({5, 10}, {0, -1}, 20, ground);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    auto shelf = engine::Physics2D::Raycast({16, 10}, {0, -1}, 20, ground);
    EXPECT_NEAR(shelf.point.y, 4.5f, 1e-3f);
    // At y 3 the ray passes above the floor and meets the block's left face.
    auto block = engine::Physics2D::Raycast({5, 3}, {1, 0}, 20, obstacle);
    ASSERT_TRUE(block);
    EXPECT_NEAR(block.point.x, 10, 1e-3f);

    // Tile runs: row 1 of the tile layer holds two runs (columns 0-1 and 3), one box each.
    int tileRuns = 0;
    // rfind with position 0 can match only at the start, so this counts names that begin with the
    // prefix; the bool adds 0 or 1.
    scene().ForEachObject([&](engine::GameObject& g) { tileRuns += g.name().rfind("Ground Tiles", 0) == 0; });
    EXPECT_EQ(tileRuns, 2);

    ASSERT_EQ(map->mainZones.size(), 2u);
    Zone* z2 = map->GetZone(2);
    ASSERT_NE(z2, nullptr);
    EXPECT_TRUE(z2->isFinalZone);
    // The walls stand on the zone's left and right edges, here 20 and 40.
    EXPECT_FLOAT_EQ(z2->wallStart->transform().position().x, 20);
    EXPECT_FLOAT_EQ(z2->wallEnd->transform().position().x, 40);
    EXPECT_FALSE(z2->IsWallStartShown());
    ASSERT_EQ(map->GetZone(1)->objectAppearWhenClear.size(), 1u);

    auto triggers = scene().FindObjectsOfType<MapTriggerPoint>(true);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0]->gameObject()->parent(), z2->gameObject());  // an entry trigger sits in its zone
    EXPECT_EQ(triggers[1]->gameObject()->name(), "3");

    // A kind the loader does not build is kept for its feature, with a note, not an error.
    ASSERT_EQ(map->objectsToPlace.size(), 1u);
    const MapObjectData& house = map->objectsToPlace[0];
    EXPECT_EQ(house.type, "HouseSpawnEnemy");
    EXPECT_EQ(house.position, (Vector2{26.5f, 3.5f}));
    ASSERT_NE(house.Property("totalUnits"), nullptr);
    // The value is kept as text, so the count is compared with "5" and not with a number.
    EXPECT_EQ(*house.Property("totalUnits"), "5");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "object 30 'House' of type 'HouseSpawnEnemy' kept for the map's object placers"));
    // The capture was opened before the load, so this covers the whole of it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_GT(scene().FindObjectsOfType<engine::SpriteRenderer>().size(), 3u);
}

// Edits one object of the fixture and expects the fault text.
void SetProperty(Json& object, const std::string& name, const std::string& type, Json value) {
    // On an object without properties, operator[] adds a null member, which loops zero times and
    // becomes an array at the push_back below. The map itself can be passed too, for its own
    // properties.
    for (auto& p : object["properties"])
        if (p["name"] == name) {
            // Tiled keeps a declared type beside each value, so both change together; a case can
            // then give text where an int belongs.
            p["type"] = type;
            p["value"] = std::move(value);
            return;
        }
    // Three name and value pairs make one JSON object, appended as a single property.
    object["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

// Returns a reference into the map, so callers edit the fixture copy in place. It holds until the
// array around the object grows.
Json& ObjectById(Json& map, int id) {
    // The objects sit two levels down: layer 1 is a group whose own layers hold them, while layer
    // 0 is the tile layer.
    for (auto& group : map["layers"][1]["layers"])
        for (auto& o : group["objects"])
            if (o["id"] == id) return o;
    // An id the fixture lacks stops the test, so a case cannot run with its edit left out.
    throw std::runtime_error("no object");
}

// Each edit leaves a map that still parses, so the refusal has to come from the plan, where ids,
// names and links between objects are checked.
TEST_F(LevelTest, FaultyMapsAreRefusedNamingTheFileAndTheObject) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {"zone id text", [](Json& m) { SetProperty(ObjectById(m, 10), "id", "string", "one"); },
         "bad.tmj: object 10 'Zone 1': property 'id' must be an int, not 'one'"},
        {"zone without id", [](Json& m) { ObjectById(m, 10)["properties"] = Json::array(); },
         "bad.tmj: object 10 'Zone 1': a zone needs the int property 'id'"},
        {"lock side", [](Json& m) { SetProperty(ObjectById(m, 11), "wallEndLockDir", "string", "Sideways"); },
         "bad.tmj: object 11 'Zone 2': property 'wallEndLockDir' must be one of Left, Right, Up, Down, not 'Sideways'"},
        {"flag", [](Json& m) { SetProperty(ObjectById(m, 11), "isFinalZone", "string", "yes"); },
         "bad.tmj: object 11 'Zone 2': property 'isFinalZone' must be true or false"},
        {"trigger zone", [](Json& m) { SetProperty(ObjectById(m, 13), "zone", "int", 7); },
         "bad.tmj: object 13 'Enter 2': an EnterZone trigger needs the property 'zone' naming a zone (7 names none)"},
        {"marker name", [](Json& m) { ObjectById(m, 21)["name"] = "mapEnd"; },
         "bad.tmj: object 21 'mapEnd': a marker is named"},
        {"missing marker", [](Json& m) { ObjectById(m, 21)["type"] = "Note"; },
         "bad.tmj: missing the marker 'mapEndPoint'"},
        {"duplicate zone", [](Json& m) { SetProperty(ObjectById(m, 11), "id", "int", 1); },
         "bad.tmj: object 11 'Zone 2': zone id 1 is used twice"},
        {"no final zone", [](Json& m) { SetProperty(ObjectById(m, 11), "isFinalZone", "bool", false); },
         "bad.tmj: no zone has isFinalZone set"},
        {"ground without size", [](Json& m) { ObjectById(m, 2)["width"] = 0; },
         "bad.tmj: object 2 'Block': needs a width and a height above 0"},
        {"colour", [](Json& m) { SetProperty(ObjectById(m, 1), "color", "string", "brown"); },
         "bad.tmj: object 1 'Floor': property 'color' must be a colour"},
        {"scale", [](Json& m) { SetProperty(m, "pixelsPerMetre", "float", 1e-6); },
         "bad.tmj: map property 'pixelsPerMetre' must lie in 1..1024"},
        {"endless number", [](Json& m) { SetProperty(m, "parallaxFarSpeed", "string", "inf"); },
         "bad.tmj: property 'parallaxFarSpeed' must be a number, not 'inf'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for every case, or the edits would pile up and an earlier fault could be
        // reported in place of this one.
        Json m = ReadFixture("two_zones.tmj");
        c.edit(m);
        engine::JsonError jerr;
        auto tiled = ParseTiledMap(m, "bad.tmj", jerr);
        ASSERT_TRUE(tiled.has_value()) << jerr.ToString();
        std::string error;
        EXPECT_FALSE(MapLoader::Plan(*tiled, "bad.tmj", "9.1", error).has_value());
        // The error must begin with the expected text; more words may follow it, as after "a
        // marker is named".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// A fault in a tile layer's data names the whole array and not the cell, and a missing member
// names the object that lacks it.
TEST_F(LevelTest, MalformedTiledFilesNameTheJsonPath) {
    struct Case {
        std::function<void(Json&)> edit;
        const char* pointer;
    } cases[] = {
        {[](Json& m) { m["layers"][0]["data"] = "eJzt"; }, "/layers/0/data"},
        {[](Json& m) { m["layers"][0]["data"].push_back(1); }, "/layers/0/data"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["x"] = "left"; }, "/layers/1/layers/0/objects/0/x"},
        {[](Json& m) { m["orientation"] = "isometric"; }, "/orientation"},
        {[](Json& m) { m["layers"][1]["layers"][1]["objects"][0]["properties"][0].erase("value"); },
         "/layers/1/layers/1/objects/0/properties/0"},
        // Members Tiled always writes, numbers past what a map or the world can hold.
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0].erase("y"); }, "/layers/1/layers/0/objects/0"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0].erase("id"); }, "/layers/1/layers/0/objects/0"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["id"] = 4294967296; },
         "/layers/1/layers/0/objects/0/id"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["width"] = 1e308; },
         "/layers/1/layers/0/objects/0/width"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["width"] = 3.5e38; },
         "/layers/1/layers/0/objects/0/width"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["height"] = -1; },
         "/layers/1/layers/0/objects/0/height"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["x"] = 2e7; }, "/layers/1/layers/0/objects/0/x"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["visible"] = "yes"; },
         "/layers/1/layers/0/objects/0/visible"},
        {[](Json& m) { m["layers"][0]["data"][0] = -1; }, "/layers/0/data"},
        {[](Json& m) { m["width"] = 1e10; }, "/width"},
        // Positions, sizes and angles stay within ten million pixels or degrees.
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["x"] = 1e39; }, "/layers/1/layers/0/objects/0/x"},
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["rotation"] = -2e7; },
         "/layers/1/layers/0/objects/0/rotation"},
        // Sizes and ids are whole numbers an int holds; a tile layer's size is not negative.
        {[](Json& m) { m["layers"][1]["layers"][0]["objects"][0]["id"] = 1e10; }, "/layers/1/layers/0/objects/0/id"},
        {[](Json& m) { m["tilewidth"] = 32.5; }, "/tilewidth"},
        {[](Json& m) { m["height"] = -3e9; }, "/height"},
        {[](Json& m) {
             // With both sizes negative their product is +1, so a check on the cell count's sign
             // alone would let them through.
             m["layers"][0]["width"] = -1;
             m["layers"][0]["height"] = -1;
         },
         "/layers/0/width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json m = ReadFixture("two_zones.tmj");
        c.edit(m);
        engine::JsonError jerr;
        EXPECT_FALSE(ParseTiledMap(m, "bad.tmj", jerr).has_value());
        EXPECT_EQ(jerr.file, "bad.tmj");
        EXPECT_EQ(jerr.pointer, c.pointer) << jerr.ToString();
    }
}

// Tiled turns a rectangle about its top-left corner and counts y downwards, while the plan holds
// centres in metres with y upwards, so both the offset and the sign of the angle change.
TEST_F(LevelTest, RotatedRectanglesAndPolygonsLandWhereTiledDrawsThem) {
    Json m = ReadFixture("two_zones.tmj");
    Json& floor = ObjectById(m, 1);
    // A 64x32 px slab at (0, 0) turned 90 degrees clockwise in Tiled: it hangs down-left of its
    // corner, so its centre is at (-16, 32) px.
    floor["x"] = 320;
    floor["y"] = 0;
    floor["width"] = 64;
    floor["height"] = 32;
    floor["rotation"] = 90;
    Json& block = ObjectById(m, 2);
    // The polygon's points give the shape from here on, so the rectangle's size goes.
    block.erase("width");
    block.erase("height");
    block["x"] = 640;
    block["y"] = 384;
    // Points are pixel offsets from the object's own position, with negative y meaning up.
    block["polygon"] = Json::parse(R"([{"x":0,"y":0},{"x":64,"y":-64},{"x":64,"y":0}])");
    engine::JsonError jerr;
    auto tiled = ParseTiledMap(m, "rot.tmj", jerr);
    ASSERT_TRUE(tiled.has_value());
    std::string error;
    auto plan = MapLoader::Plan(*tiled, "rot.tmj", "9.1", error);
    ASSERT_TRUE(plan.has_value()) << error;
    const MapPlan::Piece* slab = nullptr;
    const MapPlan::Piece* ramp = nullptr;
    for (const auto& p : plan->solids) {
        // objectId ties a piece back to the Tiled object it came from.
        if (p.objectId == 1) slab = &p;
        if (p.objectId == 2) ramp = &p;
    }
    ASSERT_TRUE(slab && ramp);
    // 304 / 32 = 9.5 m across, and 352 / 32 = 11 m up on the next line.
    EXPECT_NEAR(slab->center.x, (320 - 16) / 32.0f, 1e-4f);
    EXPECT_NEAR(slab->center.y, (384 - 32) / 32.0f, 1e-4f);
    // Clockwise counts as negative once y points up.
    EXPECT_FLOAT_EQ(slab->rotation, -90);
    // For a polygon the centre is the object's position, 640 / 32 = 20 and (384 - 384) / 32 = 0,
    // not the middle of its points.
    EXPECT_EQ(ramp->center, (Vector2{20, 0}));
    ASSERT_EQ(ramp->polygon.size(), 3u);
    EXPECT_EQ(ramp->polygon[1], (Vector2{2, 2}));  // up is up
}

}  // namespace
}  // namespace level_test
