// A run through the zones of a small map: lock, count down, clear, pan, finish.
#include "LevelFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/Map.h"
#include "level/MapRun.h"
#include "level/MapTriggerPoint.h"
#include "level/SlowMotion.h"
#include "level/Zone.h"

namespace level_test {
namespace {

// The run as the map sees it: the registered enemies and what the HUD was told.
class StandInRun : public engine::Component, public MapRun {
public:
    // Holds pointers to the units that the Enemy helper creates. Entries stay listed after a
    // unit's death is reported, so ForEachEnemy still visits dead ones.
    std::vector<StandInUnit*> enemies;
    std::vector<int> packs;
    std::vector<bool> arrows, ingameUi;
    void ForEachEnemy(const std::function<void(IRunUnit&)>& fn) override {
        for (auto* e : enemies) fn(*e);
    }
    void CreateEnemyInZone(int packId) override { packs.push_back(packId); }
    void ShowGoArrow(bool toLeft) override { arrows.push_back(toLeft); }
    void ActiveIngameUI(bool on) override { ingameUi.push_back(on); }
};

class ZoneFlowTest : public LevelTest {
protected:
    // Init is left to the tests, since each passes its own spawn data; the run is attached here so
    // that it is already in place by then. A failed map load is a fatal assertion, and googletest
    // then skips the test body, so the tests use map unchecked.
    void SetUp() override {
        LevelTest::SetUp();
        cam = MakeCamera({5, 5});
        map = LoadFixtureMap("two_zones.tmj");
        ASSERT_NE(map, nullptr);
        run = scene().CreateGameObject("Run")->AddComponent<StandInRun>();
        map->SetRun(run);
        auto& bus = EventDispatcher::Instance();
        // The listeners append their payloads instead of setting flags, so one comparison with a
        // vector checks how often an event came, in what order and with which value.
        bus.RegisterListener<EventID::FinishStage>(run, [this](float delay) { finishes.push_back(delay); });
        bus.RegisterListener<EventID::MoveCameraToNewZone>(run, [this](int z) { moves.push_back(z); });
        bus.RegisterListener<EventID::ClearZone>(run, [this](int z) { clears.push_back(z); });
        soldier = scene().CreateGameObject("Soldier");
        // This soldier gets no collider here, so moving it only shifts the camera's target. Zone
        // entry is either reported by hand through OnEnterZone or driven by the tagged bodies of
        // the trigger test.
        soldier->transform().SetPosition({6, 3});
        cam->SetTarget(soldier);
    }
    // Adds the unit to the run's list but leaves the map's counters alone. Those come from the
    // spawn data given to Init, so a test has to keep the two in step itself: two main entries for
    // a zone there, two main units made here.
    StandInUnit* Enemy(int zone, bool main) {
        auto* u = scene().CreateGameObject("Enemy")->AddComponent<StandInUnit>();
        u->zone = zone;
        u->main = main;
        run->enemies.push_back(u);
        return u;
    }
    // Each pair is a zone id and whether the enemy is a main one; {1, true} adds one main enemy to
    // zone 1. The other spawn fields keep their defaults.
    static std::shared_ptr<const MapData> Data(std::vector<std::pair<int, bool>> zoneAndMain) {
        auto d = std::make_shared<MapData>();
        for (auto [zone, main] : zoneAndMain) {
            EnemySpawnData e;
            e.zoneId = zone;
            e.isMainUnit = main;
            d->enemyData.push_back(e);
        }
        return d;
    }

    CameraFollow* cam = nullptr;
    Map* map = nullptr;
    StandInRun* run = nullptr;
    engine::GameObject* soldier = nullptr;
    std::vector<float> finishes;
    std::vector<int> moves, clears;
};

TEST_F(ZoneFlowTest, AZoneWithMainEnemiesLocksAndClearsWhenTheLastOneDies) {
    map->Init({0, 0, nullptr, Data({{1, true}, {1, true}, {1, false}, {2, false}})});
    Zone* z1 = map->GetZone(1);
    ASSERT_NE(z1, nullptr);
    // Four entries give a count of 2: the third is not a main enemy and the fourth belongs to zone
    // 2.
    EXPECT_EQ(map->remainingMainUnit, 2);
    EXPECT_TRUE(z1->IsWallStartShown());
    EXPECT_TRUE(z1->IsWallEndShown());
    EXPECT_FLOAT_EQ(cam->marginLeft, 0);
    EXPECT_FLOAT_EQ(cam->marginRight, 20);  // held between the walls
    EXPECT_FALSE(z1->objectAppearWhenClear[0]->activeSelf());

    StandInUnit* a = Enemy(1, true);
    StandInUnit* b = Enemy(1, true);
    StandInUnit* minor = Enemy(1, false);
    // The minor unit's death must not count. With it reported first, the two calls take the
    // counter from 2 to 1; if minor units counted it would already be 0 and the zone clear.
    map->OnUnitDie(*minor, minor);
    map->OnUnitDie(*a, a);
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_TRUE(moves.empty());
    // Moved before the last death so that the pan has a distance to cover: the camera was made at
    // x 5 and the soldier now stands at 12.
    soldier->transform().SetPosition({12, 3});
    map->OnUnitDie(*b, b);

    EXPECT_EQ(map->remainingMainUnit, 0);
    EXPECT_FALSE(z1->IsWallEndShown());
    EXPECT_TRUE(z1->objectAppearWhenClear[0]->activeSelf());
    EXPECT_FLOAT_EQ(cam->marginRight, 40);  // the map's limits again
    // The event carries the id of the zone just cleared, not of the one ahead.
    EXPECT_EQ(moves, std::vector<int>{1});
    EXPECT_EQ(run->arrows, std::vector<bool>{false});  // the end wall stood on the right
    // A late death report does not clear the zone twice.
    map->OnUnitDie(*b, b);
    EXPECT_EQ(moves.size(), 1u);

    // The camera pans to the soldier at no more than 10 units a second, then posts ClearZone.
    float startX = cam->transform().position().x;
    // Six frames of 1/60 s at 10 units a second make 0.1 * 10 = 1 unit, the step expected below.
    Frames(6);
    EXPECT_NEAR(cam->transform().position().x, startX + 1.0f, 0.01f);
    EXPECT_TRUE(clears.empty());
    // With the six before, 66 frames allow up to 11 units, enough to reach the soldier and end the
    // pan.
    Frames(60);
    EXPECT_EQ(clears, std::vector<int>{1});
    EXPECT_FALSE(cam->flagMoveToNewZone);
    EXPECT_GE(cam->transform().position().x, 12);
}

TEST_F(ZoneFlowTest, MainEnemiesOfALaterZoneCountDownBeforeItIsEntered) {
    map->Init({0, 0, nullptr, Data({{2, true}, {2, true}})});
    // The counter covers the current zone only. Zone 2's two main enemies wait in mainEnemies[2]
    // until that zone is entered.
    EXPECT_EQ(map->remainingMainUnit, 0);
    EXPECT_FALSE(map->GetZone(1)->IsWallEndShown());  // nothing to fight in zone 1
    StandInUnit* early = Enemy(2, true);
    map->OnUnitDie(*early, early);
    // The early death lowers the tally of the unit's own zone from 2 to 1, and entering the zone
    // then takes over what is left. Were the original 2 used, the zone would wait for an enemy
    // that is already dead.
    EXPECT_EQ(map->mainEnemies[2], 1);
    map->OnEnterZone(2);
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_TRUE(finishes.empty());
}

TEST_F(ZoneFlowTest, EnteringAFinalZoneWithoutMainEnemiesFinishesAtOnceWithoutSlowMotion) {
    map->Init({0, 0, nullptr, Data({})});
    map->OnEnterZone(2);
    // No frames run between entering and this check, so the event has to be posted within
    // OnEnterZone itself.
    EXPECT_EQ(finishes, std::vector<float>{0.5f});
    EXPECT_FALSE(cam->slowMotion()->IsShowing());
    EXPECT_EQ(run->ingameUi, std::vector<bool>{false});
    EXPECT_EQ(map->passedZones, std::vector<int>{1});
    map->OnEnterZone(2);  // a second report of the same zone changes nothing
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(map->passedZones, std::vector<int>{1});
}

TEST_F(ZoneFlowTest, WithABossArenaTheFinalZoneOnlyOpensTheWayAndThePlacerRunsAtSetUp) {
    int placed = 0;
    // Has to be assigned before Init, which is what calls it. Setting isFinishedByBoss in there
    // means the flag is known before the final zone is entered.
    map->placeObjects = [&](Map& m) {
        ++placed;
        m.isFinishedByBoss = true;
    };
    map->Init({0, 0, nullptr, Data({{2, true}})});
    EXPECT_EQ(placed, 1);
    map->OnEnterZone(2);
    StandInUnit* last = Enemy(2, true);
    map->OnUnitDie(*last, last);
    // Four seconds outlast the 3.5 s that a finish after slow motion takes, so a delayed
    // FinishStage would have shown up by now.
    Frames(60 * 4);
    // The boss's death ends the stage, not the zone.
    EXPECT_TRUE(finishes.empty());
    EXPECT_FALSE(map->IsStageFinished());
    EXPECT_TRUE(run->ingameUi.empty());
}

TEST_F(ZoneFlowTest, KillingTheLastMainEnemyOfTheFinalZoneFinishesAfterSlowMotion) {
    map->Init({0, 0, nullptr, Data({{2, true}})});
    map->OnEnterZone(2);
    StandInUnit* boss = Enemy(2, true);
    map->OnUnitDie(*boss, boss);
    EXPECT_TRUE(finishes.empty());
    EXPECT_TRUE(cam->slowMotion()->IsShowing());
    // After 180 frames, 3 s, the stage must still be open. The 40 frames that follow bring the
    // total to 220, about 3.67 s, just past the 3.5 s mark.
    Frames(60 * 3);
    EXPECT_TRUE(finishes.empty());
    Frames(40);  // 3.5 s of real time in all
    EXPECT_EQ(finishes, std::vector<float>{0.5f});
    // Slow motion has to hand back normal speed, or whatever follows the finish would run slowed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ZoneFlowTest, StragglersOfPassedZonesLeaveOnlyWhenOffScreen) {
    map->Init({0, 0, nullptr, Data({})});
    StandInUnit* behindVisible = Enemy(1, false);
    behindVisible->offScreen = false;
    StandInUnit* behindHidden = Enemy(1, false);
    StandInUnit* houseUnit = Enemy(-1, false);
    StandInUnit* ahead = Enemy(2, false);
    map->OnEnterZone(2);
    EXPECT_EQ(behindVisible->deactivated, 0);
    EXPECT_EQ(behindHidden->deactivated, 1);
    EXPECT_EQ(houseUnit->deactivated, 1);
    EXPECT_EQ(ahead->deactivated, 0);
}

TEST_F(ZoneFlowTest, TriggersFireOnceForTheSoldierOnlyThroughThePhysicsWorld) {
    map->Init({0, 0, nullptr, Data({})});
    std::vector<int> entered;
    // Listens beside the map's own handling of the event, so the test sees both the raw trigger
    // reports and their effect on CurrentZoneId.
    EventDispatcher::Instance().RegisterListener<EventID::EnterZone>(run, [&](int z) { entered.push_back(z); });
    auto body = [&](const char* name, const char* tag, Vector2 at) {
        engine::GameObject* go = scene().CreateGameObject(name);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        // Without gravity the body hangs where it was put; otherwise it could fall out of the
        // trigger during the frames that follow.
        rb->SetGravityScale(0);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 1});
        return rb;
    };
    // An enemy walking through the zone's entry leaves it for the soldier.
    body("Enemy", StaticValue::TAG_ENEMY, {21.5f, 4});
    Frames(3);
    EXPECT_TRUE(entered.empty());
    body("Soldier Body", StaticValue::TAG_PLAYER, {21.5f, 4});
    Frames(3);
    // The enemy's body still stands in the same spot, so the single entry shows that it neither
    // fired the trigger nor used it up.
    EXPECT_EQ(entered, std::vector<int>{2});
    EXPECT_EQ(map->CurrentZoneId, 2);
    // The pack trigger is named after its pack.
    body("Soldier 2", StaticValue::TAG_PLAYER, {30.5f, 4});
    Frames(3);
    EXPECT_EQ(run->packs, std::vector<int>{3});
    // The pack trigger must not pass for a zone entry: the count is still the one from zone 2.
    EXPECT_EQ(entered.size(), 1u);
}

}  // namespace
}  // namespace level_test
