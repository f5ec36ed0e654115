// The boss arena a map places: lock walls, the boss trigger and the stage ending with the boss.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/EnemyFixture.h"
#include "enemies/spawners/MapObjectPlacer.h"
#include "enemies/spawners/TriggerPointBoss.h"
#include "engine/core/Log.h"
#include "level/Map.h"
#include "level/MapLoader.h"
#include "level/TiledMap.h"

namespace enemies_test {
namespace {

// Strips a fixture map down to a bare zone, places a hand-made boss arena on it with
// PlaceBossArena, and reads the result back from the map's object tree. LoadMap goes through
// parse, plan and instantiate in that order, and Arena supplies the object, so cases differ only
// in their property lists. One test covers default and authored walls, the other the refusal when
// the boss prefab is empty or absent.
class MapObjectPlacerTest : public EnemyTest {
protected:
    // A one-zone map (0..40 m) with nothing of its own to place.
    Map* LoadMap() {
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / ".." / "fixtures" / "level" / "objects.tmj");
        engine::Json json = engine::Json::parse(in);
        for (auto& layer : json["layers"]) {
            // A layer without objects yields a null value here, which iterates as empty, so such
            // layers need no check of their own.
            auto& objects = layer["objects"];
            // The step sits in the body because erase already returns the next element; advancing
            // again would skip one or run past the end.
            for (auto it = objects.begin(); it != objects.end();)
                it = (*it)["id"].get<int>() >= 10 ? objects.erase(it) : it + 1;
        }
        engine::JsonError jerr;
        auto tiled = ParseTiledMap(json, "arena.tmj", jerr);
        std::string error;
        auto plan = tiled ? MapLoader::Plan(*tiled, "arena.tmj", "arena", error) : std::nullopt;
        if (!plan) {
            ADD_FAILURE() << jerr.ToString() << error;
            return nullptr;
        }
        return MapLoader::Instantiate(*plan);
    }
    static MapObjectData Arena(std::vector<std::pair<std::string, std::string>> props) {
        MapObjectData o;
        o.id = 18;
        o.name = "Tank arena";
        o.type = "TriggerPointBoss";
        o.position = {25, 6};
        o.size = {1, 6};
        o.properties = std::move(props);
        return o;
    }
    // A missing wall is recorded as a failure and read as 0, so the remaining checks still run
    // instead of dereferencing null.
    static float WallX(GameObject* arena, const char* name) {
        GameObject* w = arena->FindDescendant(name);
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr ? w->transform().position().x : 0;
    }
};

TEST_F(MapObjectPlacerTest, TheArenaLocksBetweenItsWallsAndTheStageEndsWithTheBoss) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> props;
        float left, right;
    };
    // The trigger is centred on x 25 and is 1 wide, so its left edge is 24.5 and the default wall
    // stands at 23.5, with the player at 25.5. Authored walls at 20 and 33 move the player to 22
    // and the boss to 33.
    const Case cases[] = {
        {"walls behind the trigger and at the zone's end", {{"bossPrefab", "Boss/boss_megatank"}}, 24.5f - 1, 40},
        {"authored walls", {{"bossPrefab", "Boss/boss_megatank"}, {"lockLeftX", "20"}, {"lockRightX", "33"}}, 20, 33},
    };
    for (const Case& c : cases) {
        Map* map = LoadMap();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(PlaceBossArena(*map, Arena(c.props))) << c.what;
        EXPECT_TRUE(map->isFinishedByBoss) << c.what;
        GameObject* arena = map->gameObject()->FindDescendant("TriggerPointBoss Tank arena");
        ASSERT_NE(arena, nullptr) << c.what;
        EXPECT_FLOAT_EQ(WallX(arena, "LockWallLeft"), c.left) << c.what;
        EXPECT_FLOAT_EQ(WallX(arena, "LockWallRight"), c.right) << c.what;
        auto* t = arena->GetComponent<TriggerPointBoss>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->bossPrefab, "Boss/boss_megatank");
        EXPECT_FLOAT_EQ(t->spawnPosition.x, c.right) << c.what << ": the boss comes in at the far wall by default";
        EXPECT_FLOAT_EQ(t->playerStandPosition.x, c.left + 2) << c.what;
        engine::DestroyImmediate(map->gameObject());
        Frames(1);
    }
}

TEST_F(MapObjectPlacerTest, AnArenaWithoutABossIsLoggedAndPlacesNothing) {
    Map* map = LoadMap();
    ASSERT_NE(map, nullptr);
    // An empty string means the property is present but blank, null that it is left out.
    for (const char* prefab : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        engine::LogCapture log;
        // Counted before the call, so a half-built arena left behind by a refusal would show.
        size_t before = map->gameObject()->children().size();
        std::vector<std::pair<std::string, std::string>> props;
        if (prefab != nullptr) props.emplace_back("bossPrefab", prefab);
        EXPECT_FALSE(PlaceBossArena(*map, Arena(props)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map object 18 'Tank arena': a boss arena needs 'bossPrefab'"));
        EXPECT_EQ(map->gameObject()->children().size(), before);
        EXPECT_FALSE(map->isFinishedByBoss) << "the stage still ends with its last zone";
    }
}

}  // namespace
}  // namespace enemies_test
