// Level objects built from a small map: each kind comes out of its template placed, sized,
// tuned and working; a bad object is logged by map, id and property and left out.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/EnemyFixture.h"
#include "enemies/spawners/HouseSpawnEnemy.h"
#include "enemies/spawners/LevelObjectPlacer.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Map.h"
#include "level/MapLoader.h"
#include "level/TiledMap.h"
#include "level/objects/AutoMoveBar.h"
#include "level/objects/AutomaticElevator.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/Elevator.h"
#include "level/objects/ExplosiveBridge.h"
#include "level/objects/LevelObjectServices.h"
#include "level/objects/MoveByWaypoints.h"

namespace enemies_test {
namespace {

// Passes units on to the fixture's registry, so a test can look up a placed destructible there. It
// keeps a reference, so the registry has to outlive it.
class PlacerServices : public LevelObjectServices {
public:
    explicit PlacerServices(SimpleUnitRegistry& r) : registry(r) {}
    void AddUnit(BaseUnit* u) override { registry.AddUnit(u); }
    void RemoveUnit(BaseUnit* u) override { registry.RemoveUnit(u); }
    SimpleUnitRegistry& registry;
};

class LevelObjectPlacerTest : public EnemyTest {
protected:
    // The services go in before a test loads its map, because placing a destructible may already
    // need them to register the unit.
    void SetUp() override {
        EnemyTest::SetUp();
        LevelObjectServices::SetCurrent(&objects);
    }
    // Undoes SetUp in reverse. The current services point at a member of this fixture, so they
    // must be cleared before the fixture goes away, or the next test would find a dangling
    // pointer.
    void TearDown() override {
        LevelObjectServices::ClearCurrent(&objects);
        EnemyTest::TearDown();
    }
    // The fixture map, set up as a run would: its objects are placed on Init.
    Map* LoadObjectsMap() {
        // Starts from this source file: two levels up from tests/level/objects to tests, then down
        // into fixtures/level.
        std::filesystem::path file =
            std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "level" / "objects.tmj";
        std::ifstream in(file);
        engine::JsonError jerr;
        // Parsing, planning and instantiating are separate steps, and the first two can refuse the
        // file. The function returns a value, so googletest's ASSERT macros can't be used in it;
        // it records a failure and returns null, which callers have to check.
        auto tiled = ParseTiledMap(engine::Json::parse(in), "objects.tmj", jerr);
        if (!tiled) {
            ADD_FAILURE() << jerr.ToString();
            return nullptr;
        }
        std::string error;
        auto plan = MapLoader::Plan(*tiled, "objects.tmj", "objects", error);
        if (!plan) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        Map* map = MapLoader::Instantiate(*plan);
        MapInitSettings settings;
        // Spawn data without entries: the map has no campaign enemies to wait for, and what the
        // tests look at comes from the map's objects.
        settings.data = std::make_shared<MapData>();
        map->Init(settings);
        return map;
    }
    // Tries the map's direct children first, then the whole scene, so an object that is not
    // parented to the map is found too. The first match wins, which means names in the fixture map
    // must be unique.
    static GameObject* Placed(Map* map, const std::string& name) {
        for (const auto& c : map->gameObject()->children())
            if (c->name() == name) return c.get();
        return engine::SceneManager::ActiveScene().Find(name);
    }
    // Needs a BoxCollider2D on the object itself, not on a child; the result is not checked for
    // null.
    static float Width(GameObject* g) { return g->GetComponent<engine::BoxCollider2D>()->size().x; }
    PlacerServices objects{registry};
};

TEST_F(LevelObjectPlacerTest, EveryKindOfTheMapComesOutPlacedSizedAndTuned) {
    // Opened before the map loads, so that errors logged while its objects are placed are counted.
    engine::LogCapture log;
    Map* map = LoadObjectsMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    GameObject* lift = Placed(map, "Lift");
    ASSERT_NE(lift, nullptr);
    auto* e = lift->GetComponent<Elevator>();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->moveSpeed, 2);
    EXPECT_FLOAT_EQ(Width(e->cabin()), 4) << "the cabin spans the map rectangle";
    // A width of 4 centred on 6 makes the cabin run from 4 to 8. The right rail, checked below at
    // 7.9, therefore stands just inside its edge.
    EXPECT_NEAR(e->cabin()->transform().position().x, 6, 1e-4f);
    EXPECT_NEAR(lift->FindDescendant("Destination")->transform().position().y, 3.8f, 1e-4f)
        << "the floor ends at destinationY";
    EXPECT_NEAR(lift->FindDescendant("Side Right")->transform().position().x, 7.9f, 1e-4f);

    GameObject* shuttle = Placed(map, "Shuttle");
    ASSERT_NE(shuttle, nullptr);
    auto* a = shuttle->GetComponent<AutomaticElevator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->waitTime, 0.5f);
    EXPECT_NEAR(shuttle->FindDescendant("TopPoint")->transform().position().y, 3.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Width(a->elevator()), 3);

    GameObject* bridge = Placed(map, "Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_FLOAT_EQ(bridge->GetComponent<ExplosiveBridge>()->delayExplode, 0.3f);
    EXPECT_FLOAT_EQ(Width(bridge), 6);
    // Collider and sprite are sized separately, so both are compared with 6; a mismatch would
    // leave the soldier walking on air or through the drawn planks.
    EXPECT_FLOAT_EQ(bridge->GetComponent<engine::SpriteRenderer>()->size.x, 6) << "drawn as wide as it stands";

    GameObject* bar = Placed(map, "Bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetComponent<AutoMoveBar>(), nullptr);
    auto* barPath = bar->GetComponent<MoveByWaypoints>();
    ASSERT_EQ(barPath->waypoints.size(), 2u) << "from the polyline";
    EXPECT_NEAR(barPath->waypoints[1].x, 25, 1e-4f);
    EXPECT_NEAR(barPath->waypoints[1].y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(barPath->speed, 1.5f);

    auto* barrel = Placed(map, "Barrel")->GetComponent<DestructibleUnit>();
    ASSERT_NE(barrel, nullptr);
    // Barrel and crate share the DestructibleUnit component. What tells them apart here is this
    // flag, which the kind has to set.
    EXPECT_TRUE(barrel->isDealDamageAround);
    auto* crate = Placed(map, "Crate")->GetComponent<DestructibleUnit>();
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->isDealDamageAround) << "the crate kind only breaks";
    ASSERT_NE(crate->baseStats, nullptr) << "statistics from the kind's asset";
    // Only the sign is checked, as the number itself belongs to the asset and may be retuned
    // without touching this test.
    EXPECT_GT(crate->baseStats->HP(), 0);

    auto* house = Placed(map, "House")->GetComponent<HouseSpawnEnemy>();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->totalUnits, 2);
    ASSERT_EQ(house->enemyPrefabs.size(), 1u);
    // The house refers to its enemy by roster id, here 0, and the placer must turn that into a
    // template path.
    EXPECT_EQ(house->enemyPrefabs[0], EnemyRoster::TemplatePath(0));
    EXPECT_NEAR(house->spawnPoint.y, 1.6f, 1e-4f) << "units come out at the house's floor";
    // The extra hundredth allows for float rounding at x 30.
    EXPECT_LT(house->mostRightPoint.x, 30.01f) << "and spread out in front of it";
}

TEST_F(LevelObjectPlacerTest, PlacedObjectsWork) {
    Map* map = LoadObjectsMap();
    ASSERT_NE(map, nullptr);
    // One frame lets the placed components start. The tolerance of 0.1 below leaves room for what
    // the girder travels in it.
    Frames(1);

    // The waypoint movers set off from their first point.
    GameObject* girder = Placed(map, "Girder");
    EXPECT_NEAR(girder->transform().position().x, 29, 0.1f);
    GameObject* bar = Placed(map, "Bar");
    // Half a second at 2 per second takes the girder from 29 to 30; at 1.5 per second the bar
    // covers 0.75, from 22 to 22.75.
    Seconds(0.5f);
    EXPECT_NEAR(girder->transform().position().x, 30, 0.1f) << "2 per second";
    EXPECT_NEAR(bar->transform().position().x, 22.75f, 0.1f) << "1.5 per second";

    // The soldier steps into the lift: a second later it carries him up to the destination.
    auto* e = Placed(map, "Lift")->GetComponent<Elevator>();
    // At x 6 he stands in the middle of the cabin, which spans 4 to 8, clear of both rails when
    // they close.
    Player({6, 1.4f});
    Frames(3);
    EXPECT_TRUE(e->gameObject()->FindDescendant("Side Left")->GetComponent<engine::Collider2D>()->enabled())
        << "the rails close behind him";
    // Covers the second of waiting plus two seconds of travel, up to 4 units at the lift's speed
    // of 2.
    Seconds(3);
    EXPECT_NEAR(e->cabin()->transform().position().y, 3.8f, 1e-4f);
    EXPECT_FALSE(e->isMoving);

    // The shuttle runs on its own.
    auto* a = Placed(map, "Shuttle")->GetComponent<AutomaticElevator>();
    // It has been running since the map was loaded, so where it is now depends on all the time
    // spent above, about 3.5 s. Changing an earlier wait can catch it at another point of its
    // cycle, even back near the bottom.
    EXPECT_GT(a->elevator()->transform().position().y, 1.2f + 1);

    // The destructible is a registered unit with the map's hit points.
    auto* barrel = Placed(map, "Barrel")->GetComponent<DestructibleUnit>();
    EXPECT_EQ(registry.GetUnit(barrel->gameObject()), barrel);
    EXPECT_FLOAT_EQ(barrel->stats.hp, 25);
    // The 30 points of damage exceed the barrel's 25, so one hit must kill. The attacker is looked
    // up by the name Player, so this relies on the soldier created above.
    AttackData shot(registry.GetUnit(engine::SceneManager::ActiveScene().Find("Player")), 30);
    barrel->TakeDamage(shot);
    EXPECT_TRUE(barrel->isDead);

}

// One refused object: what labels the case in failure output, object is handed to the placer, and
// message is the text expected after the common prefix.
struct BadObject {
    const char* what;
    MapObjectData object;
    // May be just the beginning of the logged text, as in the topY case, which stops at "must be
    // above" and leaves the limit out.
    const char* message;
};

// Builds an object with a valid place and size, so that a refusal can only come from the type or
// the properties passed in. Property values are text, as the placer has to convert and check them
// itself.
MapObjectData Object(int id, const char* type, std::vector<std::pair<std::string, std::string>> props) {
    MapObjectData o;
    o.id = id;
    o.name = "Thing";
    o.type = type;
    o.position = {5, 2};
    o.size = {4, 0.4f};
    o.properties = std::move(props);
    return o;
}

TEST_F(LevelObjectPlacerTest, ABadObjectIsLoggedByMapIdAndPropertyAndLeftOut) {
    // One map serves all cases. That works because a refused object must leave nothing on it,
    // which the loop checks each time.
    Map* map = LoadObjectsMap();
    ASSERT_NE(map, nullptr);
    // The ids differ so that a message can be traced to its case. A topY of 1 is too low because
    // the object lies at y 2. Waypoints fail at three separate stages: text that is not JSON, an
    // entry that is not a pair, and a sound list that is too short to move along.
    const BadObject cases[] = {
        {"unknown type", Object(40, "Trampoline", {}), "unknown type 'Trampoline'"},
        {"speed not a number", Object(41, "Elevator", {{"moveSpeed", "fast"}}), "property 'moveSpeed' must be a number"},
        {"zero speed", Object(42, "AutomaticElevator", {{"speed", "0"}}), "property 'speed' must be above 0"},
        {"top under bottom", Object(43, "AutomaticElevator", {{"topY", "1"}}), "property 'topY' must be above"},
        {"waypoints not points", Object(44, "MoveByWaypoints", {{"waypoints", "[[1,2],[3]]"}}),
         "property 'waypoints' must be a list of points"},
        {"waypoints not JSON", Object(45, "AutoMoveBar", {{"waypoints", "[[1,2"}}), "property 'waypoints' must be"},
        {"one waypoint", Object(46, "MoveByWaypoints", {{"waypoints", "[[1,2]]"}}),
         "property 'waypoints' needs at least 2 points"},
        {"bad bool", Object(47, "DestructibleUnit", {{"isDealDamageAround", "yes"}}),
         "property 'isDealDamageAround' must be true or false"},
        {"unknown kind", Object(48, "DestructibleUnit", {{"kind", "vase"}}), "property 'kind' must be barrel or crate"},
        {"negative hp", Object(49, "DestructibleUnit", {{"hp", "-3"}}), "property 'hp' must be above 0"},
        {"unknown enemy", Object(50, "HouseSpawnEnemy", {{"enemyId", "999"}}), "property 'enemyId' names no enemy"},
        {"no units", Object(51, "HouseSpawnEnemy", {{"count", "0"}}), "property 'count' must be at least 1"},
    };
    for (const BadObject& c : cases) {
        // A new capture for each case, so a message left by an earlier one can't satisfy this
        // check.
        engine::LogCapture log;
        // Counted before the call, because a template may already be instantiated by the time a
        // bad property is found. An equal count afterwards shows that no half-built object stayed
        // on the map.
        size_t before = map->gameObject()->children().size();
        EXPECT_EQ(PlaceLevelObject(*map, c.object), nullptr) << c.what;
        EXPECT_EQ(map->gameObject()->children().size(), before) << c.what << ": nothing is left behind";
        // For the first case this gives "Map/objects.tmj: object 40 'Thing': ", which is enough to
        // find the object in the map editor.
        std::string where = "Map/objects.tmj: object " + std::to_string(c.object.id) + " 'Thing': ";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, where + c.message))
            << c.what << (log.Entries().empty() ? "" : ": " + log.Entries().back().text);
    }
    // The same kind with sound properties is built.
    EXPECT_NE(PlaceLevelObject(*map, Object(52, "Elevator", {{"moveSpeed", "2"}})), nullptr);
}

}  // namespace
}  // namespace enemies_test
