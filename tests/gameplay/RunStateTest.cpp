// The life of a run: states, flags, and the finish and end that happen once.
#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

// Checks the table of moves alone, without a scene. The refused moves matter as much as the
// allowed ones: Finishing, Ended and Leaving cannot be entered again from themselves, and from
// Ended the one move allowed here is Leaving.
TEST(RunStateMachine, AllowsOnlyTheMovesOfARun) {
    using S = RunState;
    struct Case {
        S from, to;
        bool allowed;
    } cases[] = {
        {S::Preparing, S::Entering, true}, {S::Preparing, S::Playing, false},   {S::Entering, S::Playing, true},
        {S::Playing, S::Down, true},       {S::Playing, S::Finishing, true},    {S::Down, S::Reviving, true},
        {S::Down, S::Ended, true},         {S::Down, S::Finishing, false},      {S::Reviving, S::Playing, true},
        {S::Finishing, S::Ended, true},    {S::Finishing, S::Finishing, false}, {S::Finishing, S::Down, false},
        {S::Ended, S::Ended, false},       {S::Ended, S::Playing, false},       {S::Ended, S::Leaving, true},
        {S::Playing, S::Leaving, true},    {S::Leaving, S::Leaving, false},     {S::Leaving, S::Preparing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RunStateName(c.from)) + " -> " + std::string(RunStateName(c.to)));
        EXPECT_EQ(RunStateMachine::IsAllowed(c.from, c.to), c.allowed);
    }
}

// Both modes exist when the controller is added, so this shows that the choice follows GameData's
// mode and not the order in the scene, where the campaign stands first.
TEST_F(GameplayTest, TheRunPicksItsModeAndDestroysTheOther) {
    GameData::Instance().mode = GameMode::Survival;
    GameController* gc = MakeRun();
    EXPECT_EQ(gc->modeController.Get(), survival);
    // Read before any frame has run: the chosen mode is initialised while the controller is being
    // added, and the other one is never initialised.
    EXPECT_EQ(survival->inits, 1);
    EXPECT_EQ(campaign->inits, 0);
    Frames(1);
    // The frame before this lets the destruction of the unused mode take effect, so one mode is
    // left to be found.
    EXPECT_TRUE(scene().FindObjectsOfType<StandInMode>().size() == 1);
    EXPECT_EQ(gc->state(), RunState::Preparing);
    EXPECT_TRUE(gc->IsPaused);
    EXPECT_FALSE(gc->IsGameStarted);
}

// Walks a run from Preparing to Ended and posts the finish and the end twice, each of which must
// count once.
TEST_F(GameplayTest, AWonRunFinishesAndEndsOnceWhateverIsPostedTwice) {
    GameController* gc = MakeRun();
    auto& bus = EventDispatcher::Instance();
    bus.PostEvent<EventID::SelectBoosterDone>();
    EXPECT_EQ(gc->state(), RunState::Entering);
    EXPECT_FALSE(gc->IsPaused);
    bus.PostEvent<EventID::GameStart>();
    EXPECT_EQ(gc->state(), RunState::Playing);
    EXPECT_TRUE(gc->IsGameStarted);
    EXPECT_EQ(campaign->starts, 1);

    StandInUnit* enemy = Unit("Enemy", StaticValue::TAG_ENEMY);
    // Registered before the finish, because finishing deactivates the units known at that moment.
    // A count of 1 shows that the second event did not sweep them again.
    gc->AddUnit(enemy->gameObject(), enemy);
    bus.PostEvent<EventID::FinishStage>(nullptr, 0.5f);
    bus.PostEvent<EventID::FinishStage>(nullptr, 0.5f);  // the final house and the last zone together
    EXPECT_EQ(gc->state(), RunState::Finishing);
    EXPECT_EQ(campaign->finishes, 1);
    EXPECT_EQ(enemy->deactivated, 1);
    EXPECT_TRUE(gc->IsPaused);

    bus.PostEvent<EventID::GameEnd>(nullptr, true);
    // The second end carries the opposite result. As the run has already ended it is dropped, and
    // the recorded win stays the only result.
    bus.PostEvent<EventID::GameEnd>(nullptr, false);
    EXPECT_EQ(gc->state(), RunState::Ended);
    EXPECT_EQ(campaign->ends, std::vector<bool>{true});
    // No death after the end.
    bus.PostEvent<EventID::PlayerDie>();
    EXPECT_EQ(campaign->deaths, 0);
}

// Takes a run through two deaths: the first is revived, the second ends it. Death freezes the
// registered units, and the revive has to undo both the freeze and the changed time scale.
TEST_F(GameplayTest, DeathFreezesTheRunAndAReviveReleasesItOnce) {
    GameController* gc = MakeRun();
    auto& bus = EventDispatcher::Instance();
    bus.PostEvent<EventID::SelectBoosterDone>();
    bus.PostEvent<EventID::GameStart>();
    StandInUnit* u = Unit("Enemy", StaticValue::TAG_ENEMY);
    gc->AddUnit(u->gameObject(), u);

    bus.PostEvent<EventID::PlayerDie>();
    EXPECT_EQ(gc->state(), RunState::Down);
    EXPECT_TRUE(gc->IsPaused);
    EXPECT_TRUE(u->holds.frozen());
    EXPECT_TRUE(gc->IsFreezeAllUnits());
    // Slows time while the soldier is down, so that the check for 1 below proves the revive
    // restores it.
    engine::Time::SetTimeScale(0.2f);

    bus.PostEvent<EventID::ReviveByGem>();
    bus.PostEvent<EventID::ReviveByAds>();  // a second revive of the same death does nothing
    EXPECT_EQ(campaign->revives, 1);
    EXPECT_EQ(gc->state(), RunState::Reviving);
    EXPECT_FALSE(u->holds.frozen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Reviving lasts until the next frame, which moves the run on to Playing. Only from there can
    // the second death be taken.
    Frames(1);
    EXPECT_EQ(gc->state(), RunState::Playing);

    bus.PostEvent<EventID::PlayerDie>();
    // A lost run goes from Down straight to Ended, without passing through Finishing.
    bus.PostEvent<EventID::GameEnd>(nullptr, false);
    EXPECT_EQ(campaign->ends, std::vector<bool>{false});
    EXPECT_EQ(gc->state(), RunState::Ended);
}

// Leaving is tried from Preparing with time stopped, the hardest case for the fade: the scale must
// return to 1 at once, before any frame runs.
TEST_F(GameplayTest, LeavingRestoresSpeedFreezesUnitsAndLoadsTheSceneAfterTheFade) {
    bool menuLoaded = false;
    // Registers a builder that only raises a flag, which shows when the scene is really loaded.
    engine::SceneManager::RegisterScene("Menu", [&](engine::Scene&) { menuLoaded = true; });
    GameController* gc = MakeRun();
    StandInUnit* u = Unit("Unit");
    gc->AddUnit(u->gameObject(), u);
    engine::Time::SetTimeScale(0);  // left from the pause screen
    gc->Leave("Menu");
    gc->Leave("GamePlay");  // a second press is ignored
    EXPECT_EQ(gc->state(), RunState::Leaving);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(u->holds.frozen());
    // Sixty frames are one second, and the scene must not be loaded yet. Seventy more make 130
    // frames, about 2.17 seconds, by which time it must be.
    Frames(60);
    EXPECT_FALSE(menuLoaded);
    Frames(70);
    EXPECT_TRUE(menuLoaded);
}

// The same call is made in Preparing and again in Playing. The first leaves the time scale at 1,
// the second pauses the game.
TEST_F(GameplayTest, BackgroundingBeforeTheSoldierIsInControlOpensNothing) {
    GameController* gc = MakeRun();
    engine::Time::SetTimeScale(1);
    gc->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EventDispatcher::Instance().PostEvent<EventID::SelectBoosterDone>();
    EventDispatcher::Instance().PostEvent<EventID::GameStart>();
    gc->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the mode's pause
}

}  // namespace
}  // namespace gameplay_test
