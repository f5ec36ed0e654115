// The rubber boat: its physics step, crashes, rider, emergency stop and revive, the end of a ride.
#include "engine/anim/ClipAnimator.h"
#include "engine/core/Log.h"
#include "foundation/EventDispatcherExtension.h"
#include "vehicles/RideFixture.h"

namespace ride_test {
namespace {

// Boat speeds are expected as a tuned number times this step: driving gives 180 x 0.02 = 3.6 and a
// full stick 280 x 0.02 = 5.6 units a second.
constexpr float kStep = 0.02f;  // the physics step

class RubberBoatTest : public RideTest {
protected:
    // One physics step of the boat from a known velocity, with the stick at `h`.
    static Vector2 StepFrom(RubberBoat* b, Vector2 velocity, float h = 0) {
        engine::Input::SetVirtualAxis(StaticValue::JOYSTICK_HORIZONTAL, h);
        Frames(1);  // the stick is read as the frame starts
        // The velocity is set after the frame, because the boat may have changed it during that
        // frame; the direct Move call then measures one step from a known start.
        b->Rigid()->SetVelocity(velocity);
        b->Move();
        return b->Rigid()->velocity();
    }
};

TEST_F(RubberBoatTest, DrivingGoesAtTheDriveSpeedWhateverItsForceAndTheStickSteersOnlyPastTheDeadZone) {
    RubberBoat* driving = Boat({0, 0}, true);
    for (float force : {280.0f, 999.0f}) {
        // A more than threefold force must change nothing while the boat drives itself: x is 3.6
        // for both.
        driving->moveForce = force;
        EXPECT_FLOAT_EQ(StepFrom(driving, {3, 0}).x, 180 * kStep) << force;
    }

    RubberBoat* steered = Boat({20, 0});
    steered->GetIn(*Rider());
    struct Case {
        float stick;
        float expectedX;
    } cases[] = {{0.2f, 7}, {-0.2f, 7}, {0, 7}, {-0.21f, -0.21f * 280 * kStep}, {1, 280 * kStep}};
    // The dead zone includes its edge: at 0.2 and -0.2 the velocity stays 7. Just past it the
    // stick counts in full and not from the edge: -0.21 x 5.6 = -1.176, and 1 gives 5.6.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StepFrom(steered, {7, 0}, c.stick).x, c.expectedX) << "stick " << c.stick;

    // A boat nobody sits in (a transport boat at its shore) ignores the stick.
    RubberBoat* empty = Boat({40, 0});
    EXPECT_FLOAT_EQ(StepFrom(empty, {7, 0}, 1).x, 7);
}

TEST_F(RubberBoatTest, AKnockBackRecoversTowardItsForceAndEndsAfterASecond) {
    RubberBoat* b = Boat({0, 0}, true);
    b->AddForce({1, 0}, 0, engine::ForceMode2D::Impulse);
    EXPECT_TRUE(b->isKnocking);
    EXPECT_FLOAT_EQ(b->timerKnocking, 1);
    // Toward moveForce x step by the step's fraction, not the drive speed.
    Vector2 v = b->Rigid()->velocity();
    b->Move();
    // One step closes 2% of the gap to 5.6. From a velocity of 1, for example, it gives 1 + 4.6 x
    // 0.02 = 1.092.
    EXPECT_NEAR(b->Rigid()->velocity().x, v.x + (280 * kStep - v.x) * kStep, 1e-5f);
    // Checked at 0.9 s and 1.1 s, either side of the one-second timer, which must end at 0 and not
    // below.
    Seconds(0.9f);
    EXPECT_TRUE(b->isKnocking);
    Seconds(0.2f);
    EXPECT_FALSE(b->isKnocking);
    EXPECT_FLOAT_EQ(b->timerKnocking, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(b->Rigid()->velocity().x, 180 * kStep) << "driving again";
}

TEST_F(RubberBoatTest, CrashDamageFollowsTheDifficulty) {
    struct Case {
        Difficulty difficulty;
        float obstacle, enemy;
    } cases[] = {{Difficulty::Normal, 30, 50}, {Difficulty::Hard, 50, 80}, {Difficulty::Crazy, 70, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.difficulty)));
        // Set before the boat is made, so the case holds whether the difficulty is read at the
        // start or at the crash.
        GameData::Instance().currentStage.difficulty = c.difficulty;
        RubberBoat* b = Boat();
        TestRider* r = Rider();
        b->GetIn(*r);
        engine::Collider2D* obstacle = Thing(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE);
        b->OnTriggerEnter2D(*obstacle);
        b->OnTriggerEnter2D(*Thing(StaticValue::TAG_ENEMY));
        EXPECT_EQ(r->taken, (std::vector<float>{c.obstacle, c.enemy}));
        EXPECT_FALSE(obstacle->gameObject()->activeSelf());
    }
    // Normal keeps what the level author set.
    CrashDamage authored{12, 34};
    // 12 and 34 differ from the 30 and 50 of the Normal case above, so they must come from what
    // was passed in.
    EXPECT_EQ(CrashDamage::For(Difficulty::Normal, authored).obstacle, 12);
    EXPECT_EQ(CrashDamage::For(Difficulty::Normal, authored).boss, 34);
}

TEST_F(RubberBoatTest, AnObstacleShakesAndIsReportedAnEnemyPushesTheBoatBack) {
    RubberBoat* b = Boat({0, 0}, true);
    b->GetIn(*Rider());
    int* obstacles = Count<EventID::BoatTriggerObstacle>();
    b->OnTriggerEnter2D(*Thing(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE));
    EXPECT_EQ(*obstacles, 1);
    EXPECT_EQ(objects.Count("shake"), 1);
    EXPECT_FALSE(b->isKnocking);
    b->OnTriggerEnter2D(*Thing(StaticValue::TAG_ENEMY));
    EXPECT_TRUE(b->isKnocking);
    EXPECT_EQ(*obstacles, 1);
    // Only the touching object's own tag counts: an untagged part of an enemy does nothing.
    GameObject* enemy = Thing(StaticValue::TAG_ENEMY)->gameObject();
    GameObject* part = scene().CreateGameObject("Part", enemy);
    auto* partCollider = part->AddComponent<engine::BoxCollider2D>();
    // Cleared by hand, as the enemy contact above left it set and the check below would fail
    // whatever the part does.
    b->isKnocking = false;
    b->OnTriggerEnter2D(*partCollider);
    EXPECT_FALSE(b->isKnocking);
}

TEST_F(RubberBoatTest, GettingInAndOutMovesTheRiderOntoTheSeatAndBack) {
    RubberBoat* b = Boat({2, 1});
    TestRider* r = Rider({-5, 0});
    b->GetIn(*r);
    EXPECT_TRUE(b->gameObject()->CompareTag(StaticValue::TAG_PLAYER));
    EXPECT_EQ(b->Player(), r);
    EXPECT_EQ(r->gameObject()->parent(), b->SpawnHeroPosition());
    EXPECT_FLOAT_EQ(r->transform().localPosition().x, 0);
    // With simulation off and the body kinematic, physics does not pull the rider off its seat;
    // getting out has to undo both.
    EXPECT_FALSE(r->Rigid()->simulated());
    EXPECT_TRUE(r->Rigid()->isKinematic());
    EXPECT_TRUE(r->isOnVehicle);
    EXPECT_TRUE(r->facingRight);
    EXPECT_EQ(b->Audio()->clip, b->soundMove);
    // The boat shows its rider's health and facing.
    EXPECT_FLOAT_EQ(b->HpPercent(), 0.25f);
    EXPECT_TRUE(b->IsFacingRight());

    Vector2 seat = b->SpawnHeroPosition()->transform().position();
    b->GetOut();
    EXPECT_EQ(r->gameObject()->parent(), nullptr);
    EXPECT_FLOAT_EQ(r->transform().position().x, seat.x) << "left where it sat";
    EXPECT_TRUE(r->Rigid()->simulated());
    EXPECT_FALSE(r->Rigid()->isKinematic());
    EXPECT_FALSE(r->isOnVehicle);
    EXPECT_EQ(b->Player(), nullptr);
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(b->gameObject()->CompareTag(StaticValue::TAG_NONE));
    EXPECT_TRUE(b->Audio()->clip.empty());
    // The rider is turned before it is marked as riding, and the mark is taken back when it
    // leaves.
    EXPECT_EQ(ride.calls, (std::vector<std::string>{"faceRight", "riding", "walking"}));
}

TEST_F(RubberBoatTest, WithoutARiderItTakesNoDamageAndGettingOutOnlyParksIt) {
    RubberBoat* b = Boat();
    // Both damage calls and the enemy contact would reach the rider, so with none aboard they must
    // get by without one.
    b->TakeDamage(40.0f);
    AttackData hit;
    hit.damage = 40;
    b->TakeDamage(hit);
    b->OnTriggerEnter2D(*Thing(StaticValue::TAG_ENEMY));
    // Tag and clip are given values first, so that the checks after GetOut show them being
    // cleared.
    b->gameObject()->SetTag(StaticValue::TAG_PLAYER);
    b->Audio()->clip = "engine";
    b->GetOut();
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(b->gameObject()->CompareTag(StaticValue::TAG_NONE));
    EXPECT_TRUE(b->Audio()->clip.empty());
    EXPECT_TRUE(ride.calls.empty()) << "no rider to let off";
}

TEST_F(RubberBoatTest, TheRidersDeathStopsTheBoatAndTheReviveDrivesAfterASecondAndHurtsAfterThree) {
    RubberBoat* b = Boat({0, 0}, true);
    TestRider* r = Rider();
    b->GetIn(*r);
    int* obstacles = Count<EventID::BoatTriggerObstacle>();
    // The test rider has no health to lose, so its death is announced by the event alone.
    EventDispatcher::Instance().PostEvent<EventID::PlayerDie>(nullptr);
    EXPECT_TRUE(b->isEmergencyStop);
    EXPECT_TRUE(b->isImmortal);
    Seconds(0.5f);
    EXPECT_LT(b->Rigid()->velocity().x, 180 * kStep * 0.5f) << "coasting to a halt";
    // Points may be set while the boat still coasts, so the last one is the one that has to match
    // the seat.
    ASSERT_FALSE(ride.revivePoints.empty());
    EXPECT_NEAR(ride.revivePoints.back().x, b->SpawnHeroPosition()->transform().position().x, 0.01f);

    // Hits while stopped: the obstacle goes, but nothing shakes, is reported, pushes or hurts.
    engine::Collider2D* obstacle = Thing(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE);
    b->OnTriggerEnter2D(*obstacle);
    b->OnTriggerEnter2D(*Thing(StaticValue::TAG_ENEMY));
    EXPECT_FALSE(obstacle->gameObject()->activeSelf());
    EXPECT_EQ(*obstacles, 0);
    EXPECT_EQ(objects.Count("shake"), 0);
    EXPECT_FALSE(b->isKnocking);
    EXPECT_TRUE(r->taken.empty());

    // Two clocks run from the revive: the stop ends between 0.9 s and 1.1 s, the immunity between
    // 2.9 s and 3.1 s.
    EventDispatcher::Instance().PostEvent<EventID::ReviveByGem>(nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(b->isEmergencyStop);
    Seconds(0.2f);
    EXPECT_FALSE(b->isEmergencyStop);
    EXPECT_FLOAT_EQ(b->Rigid()->velocity().x, 180 * kStep) << "driving again after 1 s";
    EXPECT_TRUE(b->isImmortal);
    Seconds(1.8f);
    EXPECT_TRUE(b->isImmortal) << "2.9 s after the revive";
    Seconds(0.2f);
    EXPECT_FALSE(b->isImmortal) << "3.1 s after the revive";
    b->TakeDamage(10.0f);
    EXPECT_EQ(r->taken, std::vector<float>{10});
}

TEST_F(RubberBoatTest, AGetOutAreaEndsTheRideOnceAndTheBoatGlidesToItsStopPointAndParks) {
    RubberBoat* b = Boat({0, 0}, true);
    TestRider* r = Rider();
    b->GetIn(*r);
    int* stops = Count<EventID::BoatStop>();
    engine::Collider2D* area = Thing(StaticValue::TAG_GETOUT_VEHICLE);
    b->OnTriggerEnter2D(*area);
    // Meeting the same area again must not post a second stop or start the ending over.
    b->OnTriggerEnter2D(*area);
    EXPECT_EQ(*stops, 1);
    EXPECT_TRUE(b->breakMove);
    EXPECT_TRUE(b->Rigid()->isKinematic());
    // Taken before the glide, so the boat is held to where the point lay when the ride ended.
    Vector2 stop = b->PlayerStopPoint()->transform().position();
    // Jumping is over too.
    EventDispatcher::Instance().PostEvent<EventID::ClickButtonJump>(nullptr);
    EXPECT_FALSE(b->isJumping);

    engine::LogCapture log;
    Seconds(1);
    EXPECT_TRUE(b->enabled()) << "still gliding";
    Seconds(8);
    EXPECT_FLOAT_EQ(b->transform().position().x, stop.x);
    EXPECT_FLOAT_EQ(b->transform().position().y, stop.y);
    // Arriving parks the boat as a static body and lets the rider off, with no call to GetOut from
    // the test.
    EXPECT_EQ(b->Rigid()->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(b->Player(), nullptr);
    EXPECT_EQ(r->gameObject()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("Disable BOAT"));
}

TEST_F(RubberBoatTest, AJumpPlaysTheClipWhoseLandingEventSplashesAndReportsThePosition) {
    RubberBoat* b = Boat({3, 0}, true);
    b->GetIn(*Rider());
    std::vector<engine::Vector3> landings;
    float boatX = 0;
    EventDispatcher::Instance().RegisterListener<EventID::BoatTriggerWater>(nullptr, [&](const engine::Vector3& p) {
        landings.push_back(p);
        // Noted inside the listener, because the boat drives on and its later x would no longer
        // match the landing.
        boatX = b->transform().position().x;
    });
    EventDispatcher::Instance().PostEvent<EventID::ClickButtonJump>(nullptr);
    EXPECT_TRUE(b->isJumping);
    auto* anim = b->gameObject()->GetComponentInChildren<engine::ClipAnimator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentClip(), b->jumpAnimName);
    // The key holds the volume too, so the same sound at another level would count 0.
    EXPECT_EQ(objects.Count("sfx " + b->soundJump + " -15"), 1);
    // The landing is an event in the jump clip that falls between 0.6 s and 0.8 s, so nothing may
    // be reported yet at the first check.
    Seconds(0.6f);
    EXPECT_TRUE(landings.empty());
    Seconds(0.2f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_FALSE(b->isJumping);
    EXPECT_FLOAT_EQ(landings[0].x, boatX);
    EXPECT_EQ(objects.Count("sfx sfx_trigger_water -15"), 1);
    Seconds(0.3f);
    EXPECT_EQ(anim->currentClip(), b->moveAnimName) << "the drive clip follows the jump";
}

}  // namespace
}  // namespace ride_test
