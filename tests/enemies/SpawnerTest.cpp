// The spawners of a level: each fires once and only for the soldier; the military base's pace;
// the boss arena answers its warning once; the house's units walk out untouchable.
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyRifle.h"
#include "enemies/spawners/AlarmSpawner.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/HouseSpawnEnemy.h"
#include "enemies/spawners/TriggerPointAir.h"
#include "enemies/spawners/SpawnRules.h"
#include "enemies/spawners/TriggerPointBoss.h"
#include "enemies/spawners/TriggerPointSpawnWaveEnemy.h"
#include "engine/physics/CircleCollider2D.h"

namespace enemies_test {
namespace {

// Drives the level's spawners by walking a test player into their triggers, or by calling them
// directly, then stepping time and counting what appeared. Trigger builds a sensor box with the
// component under test, Stranger supplies a body that must be ignored, and Enemies counts only the
// living and active. The timed tests pick their waits to fall just before and just after a
// deadline, so a changed delay or speed means working the waits out again. Survival tests set the
// game mode before they queue units.
class SpawnerTest : public EnemyTest {
protected:
    int Enemies() {
        int n = 0;
        for (auto* e : scene().FindObjectsOfType<BaseEnemy>())
            if (e->gameObject()->activeInHierarchy() && !e->isDead) ++n;
        return n;
    }
    // A trigger box at x with a component of kind T.
    template <class T>
    T* Trigger(const std::string& name, Vector2 at, Vector2 size = {1, 4}) {
        GameObject* g = scene().CreateGameObject(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        // Added last, so the box is already on the object when the component is created.
        return g->AddComponent<T>();
    }
    // Something that is not the soldier walking through (a kinematic box tagged "Enemy").
    GameObject* Stranger(Vector2 at) {
        GameObject* g = scene().CreateGameObject("Stranger");
        g->SetTag(StaticValue::TAG_ENEMY);
        g->transform().SetPosition(at);
        g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1});
        return g;
    }
};

TEST_F(SpawnerTest, AnAmbushFiresOnceOnlyForTheSoldier) {
    Ground(-40, 40);
    auto* t = Trigger<TriggerPointSpawnWaveEnemy>("Ambush", {0, 2});
    t->enemyPrefabs = {"Enemy/enemy_rifle", "Enemy/enemy_knife"};
    t->spawnPointCenter = {20, 0.05f};
    GameObject* s = Stranger({-10, 0.5f});
    // Created outside and then moved in, so the box sees a real entry, the same way the player
    // comes in later.
    s->transform().SetPosition({0, 0.5f});
    Frames(3);
    EXPECT_EQ(Enemies(), 0);
    EXPECT_FALSE(t->fired);
    TestPlayer* p = Player({-10, 0});
    MovePlayer(p, {0, 0});
    Frames(2);
    // The test sets no unit counts, so ten is what the component's defaults give for these two
    // prefabs.
    EXPECT_EQ(Enemies(), 10);
    for (auto* e : scene().FindObjectsOfType<BaseEnemy>()) {
        EXPECT_LE(std::abs(e->transform().position().x - 20), 5.5f);
        EXPECT_EQ(e->level, SpawnRules::StageEnemyLevel());
        EXPECT_EQ(e->Target(), p);
    }
    // Leaves the box and comes back, since a second entry is what could set the ambush off again.
    MovePlayer(p, {-10, 0});
    Frames(2);
    MovePlayer(p, {0, 0});
    Frames(2);
    EXPECT_EQ(Enemies(), 10);
}

TEST_F(SpawnerTest, TheMilitaryBaseSendsTheNextSoldierSoonerAfterAKillAndStopsAtItsTotal) {
    Ground(-40, 40);
    TestPlayer* p = Player({-30, 0});
    GameObject* g = scene().CreateGameObject("Base");
    g->transform().SetPosition({10, 0});
    GameObject* door = scene().CreateGameObject("Door", g);
    // The local offset puts the door at world y 1. Its destination is y 2, so at speed 10 it needs
    // about 0.1 s, well inside the 0.3 s waited below.
    door->transform().SetLocalPosition({0, 1});
    GameObject* sensor = scene().CreateGameObject("Sensor", g);
    auto* circle = sensor->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(3);
    circle->SetIsTrigger(true);
    sensor->AddComponent<MilitaryBaseSensor>();
    auto* base = g->AddComponent<MilitaryBase>();
    base->enemyPrefabs = {"Enemy/enemy_rifle"};
    base->spawnPoints = {{12, 0.05f}};
    base->totalUnits = 3;
    base->timeBetweenSpawn = 3;
    base->doorDestination = {10, 2};
    base->doorMoveSpeed = 10;
    Frames(2);
    // One unit from the sensor's centre, inside its radius of 3.
    MovePlayer(p, {9, 0});
    Frames(2);
    EXPECT_TRUE(base->isAlarm);
    EXPECT_FALSE(sensor->activeSelf());
    Seconds(0.3f);  // the door is up and the first one comes
    EXPECT_EQ(base->unitSpawned, 1);
    EXPECT_NEAR(door->transform().position().y, 2, 1e-4f);
    // At most 2.8 s have passed since the first soldier, still short of 3; the 0.6 s below carries
    // it past.
    Seconds(2.5f);
    EXPECT_EQ(base->unitSpawned, 1);
    Seconds(0.6f);
    EXPECT_EQ(base->unitSpawned, 2);  // timeBetweenSpawn after the first
    // Kill one: the next comes 1 s later instead of 3.
    AttackRecord kill = MakeAttack(p, 100000.0f);
    scene().FindObjectsOfType<EnemyRifle>()[0]->TakeDamage(*kill);
    // The two waits bracket the shortened delay: nothing at 0.9 s after the kill, the third
    // soldier by 1.1 s. Without the kill he would be more than 2 s away.
    Seconds(0.9f);
    EXPECT_EQ(base->unitSpawned, 2);
    Seconds(0.2f);
    EXPECT_EQ(base->unitSpawned, 3);
    for (auto* e : scene().FindObjectsOfType<EnemyRifle>())
        if (!e->isDead) e->TakeDamage(*kill);
    // Twice the normal interval, so a fourth soldier would have had time to appear.
    Seconds(6);
    EXPECT_EQ(base->unitSpawned, 3);
    EXPECT_FALSE(base->isAlarm);
}

TEST_F(SpawnerTest, TheBossArenaAnswersTheWarningOnlyWhileLockedAndOnce) {
    Ground(-40, 40);
    TestPlayer* p = Player({-30, 0});
    auto* arena = Trigger<TriggerPointBoss>("Arena", {0, 2});
    auto* idle = Trigger<TriggerPointBoss>("OtherArena", {30, 2});
    // Both arenas get the same settings, so only the lock can explain why one answers the warning
    // and the other does not.
    for (auto* t : {arena, idle}) {
        t->bossPrefab = "Enemy/enemy_rifle";  // any enemy template stands in for a boss here
        t->spawnPosition = {5, 0.05f};
        t->levelInNormal = 4;
    }
    int warnings = 0;
    RegisterListener<EventID::WarningBossDone>(p, [&] { ++warnings; });
    MovePlayer(p, {0, 0});
    Frames(2);
    EXPECT_TRUE(arena->isArenaLocked);
    EXPECT_FALSE(idle->isArenaLocked);
    EXPECT_EQ(warnings, 1);  // the default panel shows it at once
    EXPECT_TRUE(arena->isBossSpawned);
    EXPECT_FALSE(idle->isBossSpawned);
    EXPECT_EQ(Enemies(), 1);
    // Repeats the warning by hand: the locked arena has already spawned its boss and the other is
    // not locked, so the count stays at one.
    EventDispatcher::Instance().PostEvent<EventID::WarningBossDone>(nullptr);
    EXPECT_EQ(Enemies(), 1);
    auto* boss = scene().FindObjectsOfType<EnemyRifle>()[0];
    EXPECT_EQ(boss->level, 4);
    EXPECT_EQ(boss->Target(), p);

    struct Case {
        int levelInNormal;
        Difficulty difficulty;
        int level;
    };
    // BossLevel reads the difficulty from the current stage, so it is set before each call. Level
    // 5 on Hard becomes 7, 15 on Crazy becomes 20, and an unset 0 still gives 1 on Normal.
    for (Case c : {Case{15, Difficulty::Crazy, 20}, Case{0, Difficulty::Normal, 1}, Case{5, Difficulty::Hard, 7}}) {
        GameData::Instance().currentStage.difficulty = c.difficulty;
        EXPECT_EQ(SpawnRules::BossLevel(c.levelInNormal), c.level);
    }
}

TEST_F(SpawnerTest, HouseUnitsWalkOutUntouchableAndTheHouseEmptiesWhenTheyDie) {
    Ground(-40, 40);
    TestPlayer* p = Player({-30, 0});
    GameObject* g = scene().CreateGameObject("House");
    g->transform().SetPosition({10, 0});
    auto* house = g->AddComponent<HouseSpawnEnemy>();
    house->enemyPrefabs = {"Enemy/enemy_rifle"};
    house->totalUnits = 2;
    house->timeDelaySpawn = 0.5f;
    house->spawnPoint = {10, 0.05f};
    house->mostLeftPoint = {4, 0.05f};
    house->mostRightPoint = {6, 0.05f};
    Frames(1);
    house->Open();
    // Shorter than the 0.5 s between units, so exactly one is out.
    Seconds(0.2f);
    EXPECT_TRUE(house->isActive);
    auto units = scene().FindObjectsOfType<EnemyRifle>();
    ASSERT_EQ(units.size(), 1u);
    EnemyRifle* first = units[0];
    EXPECT_TRUE(first->isImmortal);
    EXPECT_EQ(first->ZoneId(), -1);
    EXPECT_FALSE(first->Placement().canMove);
    AttackRecord kill = MakeAttack(p, 100000.0f);
    // A hit that would otherwise kill, proving that the immortal flag blocks damage during the
    // walk.
    first->TakeDamage(*kill);
    EXPECT_FALSE(first->isDead);
    // Time enough to walk from x 10 to a point between 4 and 6, and for the second unit to come
    // out and become vulnerable too; the house counts as empty only once both have died.
    Seconds(6);
    EXPECT_FALSE(first->isImmortal);
    EXPECT_GE(first->transform().position().x, 3.9f);
    EXPECT_LE(first->transform().position().x, 6.1f);
    EXPECT_TRUE(first->farSensor()->gameObject()->activeSelf());
    for (auto* e : scene().FindObjectsOfType<EnemyRifle>()) e->TakeDamage(*kill);
    EXPECT_EQ(house->remainingUnits, 0);
    EXPECT_FALSE(house->isActive);
}

TEST_F(SpawnerTest, ASurvivalLocationReleasesItsQueueAtTheLastLevelRangeAndIsBusyMeanwhile) {
    Ground(-40, 40);
    GameData::Instance().mode = GameMode::Survival;
    GameObject* g = scene().CreateGameObject("Ground Location");
    g->transform().SetPosition({10, 0});
    auto* loc = g->AddComponent<LocationGround>();
    loc->spawnPoint = {10, 0.05f};
    loc->startPosition = {6, 0.05f};
    EXPECT_FALSE(loc->CanSpawn());
    loc->AddUnit(SurvivalEnemy::Rifle, 1, 2);
    // The later call's range replaces the earlier one: the rifleman queued for levels 1 to 2 also
    // comes out at level 5.
    loc->AddUnit(SurvivalEnemy::Knife, 5, 5);
    EXPECT_TRUE(loc->CanSpawn());
    loc->Spawn();
    EXPECT_TRUE(loc->isSpawning);
    EXPECT_FALSE(loc->CanSpawn());  // busy, though the queue still holds units
    Seconds(2);
    EXPECT_FALSE(loc->isSpawning);
    EXPECT_TRUE(loc->spawnUnits.empty());
    int n = 0;
    for (auto* e : scene().FindObjectsOfType<BaseEnemy>()) {
        ++n;
        EXPECT_EQ(e->level, 5);  // the second call's range for the whole release
        EXPECT_FLOAT_EQ(e->farSensor()->Radius(), BaseSpawnLocation::kFarSensorRadius);
        EXPECT_EQ(registry.GetUnit(e->gameObject()), e);
    }
    // Without this count the loop above would pass even if nothing had been released.
    EXPECT_EQ(n, 2);
}

TEST_F(SpawnerTest, TheLiftCarriesItsUnitsDownUntouchableAndIsBusyUntilItIsBackUp) {
    Ground(-40, 40);
    GameData::Instance().mode = GameMode::Survival;
    GameObject* g = scene().CreateGameObject("Lift");
    g->transform().SetPosition({0, 7.6f});
    auto* lift = g->AddComponent<LocationElevator>();
    lift->spawnPoint = {0, 7.65f};
    lift->AddUnit(SurvivalEnemy::Rifle, 2, 2);
    lift->AddUnit(SurvivalEnemy::Knife, 2, 2);
    lift->Spawn();
    // Read before any frame is stepped, so Spawn itself has to create both riders.
    auto riders = scene().FindObjectsOfType<BaseEnemy>();
    ASSERT_EQ(riders.size(), 2u);
    for (auto* e : riders) {
        EXPECT_TRUE(e->isImmortal);
        // Being children of the lift is what carries them down with it; at the bottom they are
        // detached, or they would ride back up.
        EXPECT_EQ(e->gameObject()->parent(), g);
    }
    EXPECT_FALSE(lift->CanSpawn());
    // Long enough for the way down, from 7.6 to 0.1. The location stays busy through the way up,
    // which the second wait covers.
    Seconds(3.2f);
    EXPECT_NEAR(g->transform().position().y, 0.1f, 1e-3f);
    for (auto* e : riders) {
        EXPECT_FALSE(e->isImmortal);
        EXPECT_EQ(e->gameObject()->parent(), nullptr);
        EXPECT_TRUE(e->enabled());
    }
    EXPECT_TRUE(lift->isSpawning);
    Seconds(4.2f);
    EXPECT_FALSE(lift->isSpawning);
    EXPECT_NEAR(g->transform().position().y, 7.6f, 1e-3f);
}

TEST_F(SpawnerTest, AHelicopterFightLocksTheAreaUntilItsHelicopterIsDown) {
    Ground(-40, 40);
    TestPlayer* p = Player({-30, 0});
    auto* t = Trigger<TriggerPointHelicopter>("Heli", {0, 2});
    for (const char* n : {"WallStart", "WallEnd"}) scene().CreateGameObject(n, t->gameObject());
    // Awake has already run once, when Trigger added the component and no walls existed, so it is
    // called again by hand.
    t->Awake();  // walls made after creation: hidden again
    auto* bomb = Trigger<TriggerPointBomber>("Bomber", {-10, 2});
    GameObject* stranger = Stranger({0, 0.5f});
    Frames(2);
    EXPECT_FALSE(t->fired);
    // Taken out before the player moves, so the fight that starts later can only be his doing.
    stranger->SetActive(false);
    MovePlayer(p, {-10, 0});
    Frames(2);
    EXPECT_TRUE(bomb->fired);
    MovePlayer(p, {0, 0});
    Frames(2);
    // Stops the test here if nothing fired, because the first active unit is read by index further
    // down.
    ASSERT_TRUE(t->fired);
    ASSERT_EQ(t->activeUnits.size(), 1u);
    EXPECT_TRUE(t->gameObject()->FindDescendant("WallStart")->activeSelf());
    auto* heli = dynamic_cast<BaseEnemy*>(t->activeUnits[0].Get());
    ASSERT_NE(heli, nullptr);
    EXPECT_TRUE(heli->IsMainUnit());
    AttackRecord kill = MakeAttack(p, 1e9f);
    heli->TakeDamage(*kill);
    // Checked with no frame in between: the death itself must clear the list and lower the walls.
    EXPECT_TRUE(t->activeUnits.empty());
    EXPECT_FALSE(t->gameObject()->FindDescendant("WallStart")->activeSelf());
}

}  // namespace
}  // namespace enemies_test
