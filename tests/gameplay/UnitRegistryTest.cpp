// The registry of live units and freezing.
#include "GameplayFixture.h"

#include "gameplay/GamePlayScene.h"
#include "level/Map.h"
#include "units/UnitRegistry.h"

namespace gameplay_test {
namespace {

// The table is keyed by the game object, so two components on one object compete for one entry.
// The later one wins and the count stays at 1.
TEST_F(GameplayTest, ADoubleRegistrationLogsOnceAndKeepsTheSecondUnit) {
    GameController* gc = MakeRun();
    StandInUnit* first = Unit("Tank");
    auto* second = first->gameObject()->AddComponent<StandInUnit>();
    engine::LogCapture log;
    gc->AddUnit(first->gameObject(), first);
    gc->AddUnit(first->gameObject(), second);
    // Counted before the removals and the failed lookup below, which write messages of their own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[ADD UNIT] Key already exist: Tank"));
    EXPECT_EQ(gc->GetUnitComponent(first->gameObject()), second);
    EXPECT_EQ(gc->UnitCount(), 1);

    gc->RemoveUnit(first->gameObject());
    // The second removal finds no entry; it is logged and otherwise does nothing.
    gc->RemoveUnit(first->gameObject());
    EXPECT_TRUE(log.Contains("[REMOVE UNIT] Not found: Tank"));
    EXPECT_EQ(gc->GetUnitComponent(first->gameObject()), nullptr);
    EXPECT_TRUE(log.Contains("[GET UNIT] Not found: Tank"));
    EXPECT_EQ(UnitRegistry::Current(), gc);
}

// Renewing the handles gives the same object a new life. The entry from the old one must be
// neither found nor counted, and the object can then be registered afresh.
TEST_F(GameplayTest, AUnitRenewedFromItsPoolIsNoLongerTheRegisteredOne) {
    GameController* gc = MakeRun();
    StandInUnit* u = Unit("Rifleman");
    gc->AddUnit(u->gameObject(), u);
    u->gameObject()->RenewHandles();  // taken from the pool again without unregistering
    engine::LogCapture log;
    EXPECT_EQ(gc->GetUnitComponent(u->gameObject()), nullptr);
    EXPECT_EQ(gc->UnitCount(), 0);
    gc->AddUnit(u->gameObject(), u);
    EXPECT_EQ(gc->GetUnitComponent(u->gameObject()), u);
}

// Changes the table from inside the walk's own callback, both by removing units and by destroying
// them.
TEST_F(GameplayTest, WalksStaySafeWhenUnitsLeaveOrDieDuringThem) {
    GameController* gc = MakeRun();
    std::vector<StandInUnit*> units;
    for (int i = 0; i < 6; ++i) {
        units.push_back(Unit(("Enemy " + std::to_string(i)).c_str(), StaticValue::TAG_ENEMY));
        gc->AddUnit(units.back()->gameObject(), units.back());
    }
    // Each deactivation takes its neighbour out of the table and destroys another.
    int visited = 0;
    gc->ForEachRegistered([&](engine::Component& c) {
        ++visited;
        // Walked in the order of registration, enemy 0 removes 1 and destroys 2, then enemy 3
        // removes 4 and destroys 5, so two are visited. A destroyed unit's pointer is then merely
        // compared, not followed.
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i] == &c && i + 1 < units.size()) {
                gc->RemoveUnit(units[i + 1]->gameObject());
                if (i + 2 < units.size()) engine::DestroyImmediate(units[i + 2]->gameObject());
            }
    });
    EXPECT_LT(visited, 6);
    EXPECT_GE(visited, 2);
}

// Frozen and stunned are separate holds, and a unit can think only when neither is set. Unfreezing
// therefore must not wake a stunned unit, nor enable one that was disabled before.
TEST_F(GameplayTest, FreezingIsItsOwnHoldAndSparesTheBoat) {
    GameController* gc = MakeRun();
    StandInUnit* stunned = Unit("Stunned");
    stunned->holds.SetStunned(true);
    StandInUnit* boat = Unit("Boat");
    boat->boat = true;
    StandInUnit* disabled = Unit("Disabled");
    disabled->SetEnabled(false);
    for (StandInUnit* u : {stunned, boat, disabled}) gc->AddUnit(u->gameObject(), u);

    gc->SetActiveAllUnits(false);
    EXPECT_TRUE(stunned->holds.frozen());
    EXPECT_FALSE(boat->holds.frozen());
    EXPECT_FALSE(disabled->enabled());  // the enabled flags are left alone

    gc->SetActiveAllUnits(true);
    EXPECT_FALSE(stunned->holds.frozen());
    EXPECT_TRUE(stunned->holds.stunned());  // the stun runs on
    EXPECT_FALSE(stunned->holds.CanThink());
    stunned->holds.SetStunned(false);
    EXPECT_TRUE(stunned->holds.CanThink());
    EXPECT_FALSE(disabled->enabled());
}

// Builds the real scene for stage 1.1 and runs 120 frames. The run is still in Preparing
// afterwards, because nothing has posted that the boosters are chosen.
TEST_F(GameplayTest, TheGamePlaySceneBuildsStage11AndRunsHeadless) {
    SmokeResult r = RunGamePlaySmoke("1.1", 120);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.zones, 3);
    EXPECT_EQ(r.state, "Preparing");
    GameController* gc = GameController::Current();
    ASSERT_NE(gc, nullptr);
    Map* map = gc->CampaignMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsInitialised());
    // The camera starts at the map's initial point, inside the map's limits.
    EXPECT_GE(r.cameraX - 4 * 16.0f / 9.0f, map->marginLeft.x - 1e-3f);
    // The view reaches 4 units below its centre and 4 * 16 / 9, about 7.11, to its left. Neither
    // edge may pass the map's margin, with 0.001 allowed for rounding.
    EXPECT_GE(r.cameraY - 4, map->marginBottom.y - 1e-3f);
}

}  // namespace
}  // namespace gameplay_test
