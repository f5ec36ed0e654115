// A survival arena built from its map: one location component per planned location, numbered
// by index; the survival mode's questions (which locations take a kind, queue, release) answer
// from them, and a released unit stands on the arena's ground.
#include "enemies/EnemyFixture.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/MapSurvival.h"
#include "engine/core/Log.h"
#include "level/Map.h"

namespace enemies_test {
namespace {

using Kind = MapPlan::LocationKind;

// Loads survival maps through MapSurvival::Load, then checks the arena twice: as a table of
// locations and as a running spawner. The location id ties it together: after Init it equals the
// index into both locations and kinds, and GetLocationCanSpawnUnit answers with such ids. The
// first test walks that table for three maps, the second follows one unit from the queue to the
// ground. Both call Init before they use an id.
class MapSurvivalTest : public EnemyTest {};

TEST_F(MapSurvivalTest, EachArenaBuildsALocationOfEveryKindAndEveryEnemyHasSomewhereToComeFrom) {
    for (const char* name : {"Map/survival_1", "Map/survival_2", "Map/survival_3"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        MapSurvival* arena = MapSurvival::Load(name);
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        const Map* map = arena->map.Get();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(arena->locations.size(), map->spawnLocations.size());
        // Kept in the order of the LocationKind values, because the index is cast straight to a
        // kind below; reordering either one breaks the match.
        const char* typeNames[] = {"LocationGround",   "LocationParachutist", "LocationHouse",
                                   "LocationElevator", "LocationBombardier",  "LocationHelicopter"};
        for (size_t k = 0; k < std::size(typeNames); ++k) {
            auto of = arena->LocationsOf(static_cast<Kind>(k));
            EXPECT_GE(of.size(), 1u) << typeNames[k];
            for (BaseSpawnLocation* l : of) EXPECT_EQ(l->TypeName(), typeNames[k]);
        }
        arena->Init();
        for (size_t i = 0; i < arena->locations.size(); ++i) EXPECT_EQ(arena->locations[i]->id, static_cast<int>(i));
        // Walks the enum's own member list, so a kind that no location accepts fails under its own
        // name.
        for (const auto& member : EnumMembers<SurvivalEnemy>())
            EXPECT_FALSE(arena->GetLocationCanSpawnUnit(member.value).empty()) << member.name;
        // Aircraft come only from their own locations, soldiers never from those.
        for (int id : arena->GetLocationCanSpawnUnit(SurvivalEnemy::Bomber))
            EXPECT_EQ(arena->kinds[static_cast<size_t>(id)], Kind::Bombardier);
        // Soldiers may use several kinds of location, so the two aircraft kinds are ruled out
        // instead of one kind being required.
        for (int id : arena->GetLocationCanSpawnUnit(SurvivalEnemy::Rifle))
            EXPECT_TRUE(arena->kinds[static_cast<size_t>(id)] != Kind::Bombardier &&
                        arena->kinds[static_cast<size_t>(id)] != Kind::Helicopter);
        engine::DestroyImmediate(arena->gameObject());
    }
}

TEST_F(MapSurvivalTest, AQueuedUnitIsReleasedOntoTheArenaAndItsLocationIsBusyMeanwhile) {
    GameData::Instance().mode = GameMode::Survival;
    MapSurvival* arena = MapSurvival::Load("Map/survival_3");
    ASSERT_NE(arena, nullptr);
    arena->Init();
    Frames(2);
    // Stays null if no ground location has this name, which the assertion below catches before the
    // id is read.
    BaseSpawnLocation* pit = nullptr;
    for (BaseSpawnLocation* l : arena->LocationsOf(Kind::Ground))
        if (l->gameObject()->name() == "Pit Floor") pit = l;
    ASSERT_NE(pit, nullptr);
    // Lowest and highest level are both 3, so the released unit's level can be checked exactly.
    arena->AddUnitToSpawnLocation(SurvivalEnemy::Rifle, pit->id, 3, 3);
    arena->Spawn();
    EXPECT_TRUE(pit->isSpawning);
    // Asked while the pit is still releasing: its id has to be missing from the answer although it
    // accepts riflemen when idle.
    auto free = arena->GetLocationCanSpawnUnit(SurvivalEnemy::Rifle);
    EXPECT_EQ(std::count(free.begin(), free.end(), pit->id), 0);
    Seconds(6);
    EXPECT_FALSE(pit->isSpawning);
    auto enemies = scene().FindObjectsOfType<BaseEnemy>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->level, 3);
    EXPECT_EQ(registry.GetUnit(enemies[0]->gameObject()), enemies[0]);
    // It stands in the pit, near its walk target.
    Vector2 at = enemies[0]->transform().position();
    EXPECT_NEAR(at.y, pit->spawnPoint.y, 0.3f);
    // The cast relies on the pit coming from LocationsOf(Kind::Ground), whose entries are
    // LocationGround objects.
    EXPECT_NEAR(at.x, static_cast<LocationGround*>(pit)->startPosition.x, 2.5f);
}

}  // namespace
}  // namespace enemies_test
