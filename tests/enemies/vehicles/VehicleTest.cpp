// Tanks, artillery, helicopters and bombers: fire rules, patrol, kill events, the lobbed shell,
// the helicopter's hover and volleys, the bomber's crossing and the crash of a downed aircraft.
#include <cmath>

#include "enemies/EnemyFixture.h"
#include "enemies/vehicles/BulletTankCannon.h"
#include "enemies/vehicles/EnemyBomber.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "enemies/vehicles/EnemyTank.h"
#include "enemies/vehicles/EnemyTankCannon.h"
#include "enemies/vehicles/VehicleRoster.h"

namespace enemies_test {
namespace {

// Spawns tanks, artillery, helicopters and bombers, steps the game at 60 frames to the second, and
// judges them by their public counters, their positions and the kill events they post. SetUp
// subscribes to three kill events and tallies them by name in counts, while StepUntil waits for a
// condition with a time limit. Tests that loop over cases call SetUp and TearDown around each
// case, so the tallies of one case do not reach the next.
class VehicleTest : public EnemyTest {
protected:
    // The base set-up runs first; the tallies and recorded events are emptied after it, so a test
    // counts only what it causes itself.
    void SetUp() override {
        EnemyTest::SetUp();
        counts.clear();
        services.events.clear();
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<EventID::KillEnemyTank>(nullptr, [this] { ++counts["KillEnemyTank"]; });
        bus.RegisterListener<EventID::KillTankByGrenade>(nullptr, [this] { ++counts["KillTankByGrenade"]; });
        bus.RegisterListener<EventID::KillEnemyFlying>(nullptr, [this] { ++counts["KillEnemyFlying"]; });
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. A limit of 6 seconds allows 360 frames.
    template <class F>
    static bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Reading a name that was never tallied gives 0, which the gun case relies on for
    // KillTankByGrenade.
    std::map<std::string, int> counts;
};

TEST_F(VehicleTest, TheTankNeedsALineOfFireTheArtilleryDoesNotAndNeitherApproaches) {
    struct Case {
        const char* path;
        bool expectShots;
    };
    for (Case c : {Case{"Enemy/Vehicles/enemy_tank", false}, Case{"Enemy/Vehicles/enemy_tank_cannon", true}}) {
        SetUp();
        Ground();
        // Stands at x 3, between the vehicle at 8 and the soldier at -1.
        Block("Wall", {3, 1.5f}, {0.6f, 3}, "Obstacle");
        auto* t = Spawn<EnemyTank>(c.path, {8, 0});
        ASSERT_NE(t, nullptr) << c.path;
        TestPlayer* p = Player({-1, 0});
        Seconds(0.5f);
        // The target is found in spite of the wall, so a tank that holds its fire does so for want
        // of a clear line and not of a target.
        ASSERT_EQ(t->Target(), p) << c.path;
        float x = t->transform().position().x;
        Seconds(4);
        EXPECT_EQ(t->shotsFired > 0, c.expectShots) << c.path;
        EXPECT_NEAR(t->transform().position().x, x, 0.05f) << c.path << " never approaches";
        t->GetStun(2);  // a melee strike never stuns a tank
        EXPECT_FALSE(t->isStun);
        TearDown();
    }
}

TEST_F(VehicleTest, AClearTankFiresAtMostOncePerAttackIntervalAndPatrolsLongLegs) {
    Ground();
    auto* t = Spawn<EnemyTank>("Enemy/Vehicles/enemy_tank", {6, 0});
    TestPlayer* p = Player({0, 0});
    Seconds(0.3f);
    int before = t->shotsFired;
    float seconds = 5;
    Seconds(seconds);
    // The attack rate is used as seconds between shots. With an interval of 2 the window of 5
    // seconds holds 5 / 2 = 2 whole intervals, plus one shot that may fall at its start, so at
    // most 3.
    int most = static_cast<int>(seconds / t->stats.AttackRate()) + 1;
    EXPECT_GE(t->shotsFired - before, 1);
    EXPECT_LE(t->shotsFired - before, most);

    // Without a target it patrols in legs of 2 to 4.5, each walked to its end.
    MovePlayer(p, {-200, 0});
    Seconds(1);  // the chase after the soldier left the circle begins
    // Drops the chase, so that the tank goes back to patrolling.
    t->CancelCombat();
    std::vector<float> legs;
    float from = t->transform().position().x;
    EnemyState was = t->State();
    for (int i = 0; i < 60 * 40 && legs.size() < 4; ++i) {
        Frames(1);
        EnemyState now = t->State();
        // A leg is measured from the frame patrol begins to the frame it turns into idle; a patrol
        // that ends in another state adds no leg.
        if (now == EnemyState::Patrol && was != EnemyState::Patrol) from = t->transform().position().x;
        if (now == EnemyState::Idle && was == EnemyState::Patrol)
            legs.push_back(std::fabs(t->transform().position().x - from));
        was = now;
    }
    ASSERT_GE(legs.size(), 2u);
    for (float leg : legs) {
        // The 0.15 leaves room for positions being sampled once a frame.
        EXPECT_GE(leg, 2.0f - 0.15f);
        EXPECT_LE(leg, 4.5f + 0.15f);
    }
}

TEST_F(VehicleTest, TankKillEventsComeOnceOnTheAliveToDeadStep) {
    struct Case {
        WeaponType weapon;
        int byGrenade;
    };
    // A grenade kill posts both events, a gun kill only the general one.
    for (Case c : {Case{WeaponType::Grenade, 1}, Case{WeaponType::NormalGun, 0}}) {
        SetUp();
        Ground();
        auto* t = Spawn<EnemyTank>("Enemy/Vehicles/enemy_tank", {6, 0});
        TestPlayer* p = Player({-20, 0});
        AttackData kill(p, 1e6f, 0, false, c.weapon);
        t->TakeDamage(kill);
        // The second blow and the direct Die call both meet a tank that is already dead; neither
        // may post a second event or show a second explosion.
        AttackData again(p, 1e6f, 0, false, c.weapon);
        t->TakeDamage(again);
        t->Die();  // reached again by another path
        EXPECT_EQ(counts["KillEnemyTank"], 1);
        EXPECT_EQ(counts["KillTankByGrenade"], c.byGrenade);
        EXPECT_EQ(services.Count("effect ExplosionBomb"), 1);
        TearDown();
    }
}

// Checks the launch formula by itself first: 10 across at gravity 9.81 needs about 9.9. Then a
// real shell is followed from the shot to the hit.
TEST_F(VehicleTest, TheArtilleryShellIsLobbedOntoTheSoldierAndHurtsWithItsBlast) {
    // The launch speed for 45 degrees on flat ground is sqrt(d g).
    EXPECT_NEAR(BulletTankCannon::CalculateLaunchSpeed(10, 0, 9.81f, 0.785398f), std::sqrt(98.1f), 1e-3f);
    // A flat shot cannot reach a point at its own height, and the function reports that as speed
    // 0.
    EXPECT_FLOAT_EQ(BulletTankCannon::CalculateLaunchSpeed(10, 0, 9.81f, 0), 0);  // cannot get there

    Ground();
    auto* t = Spawn<EnemyTankCannon>("Enemy/Vehicles/enemy_tank_cannon", {8, 0});
    TestPlayer* p = Player({-1, 0}, 1e6f);
    ASSERT_TRUE(StepUntil([&] { return t->shotsFired > 0; }, 3));
    ASSERT_TRUE(StepUntil([&] { return !p->taken.empty(); }, 4)) << "the shell lands on the soldier";
    // The blast may deliver between 60 and 100 percent of the damage, depending on the hit; a
    // damage of 50 would allow 30 to 50.
    EXPECT_LE(p->taken[0], t->stats.damage);
    EXPECT_GE(p->taken[0], t->stats.damage * 0.6f - 1e-3f);
}

class HelicopterTest : public VehicleTest {
protected:
    // The target is set before the flight begins, so a helicopter that does not fire on its way is
    // not merely lacking one.
    EnemyHelicopter* Heli(Vector2 at, Vector2 destination, TestPlayer* p) {
        auto* h = Spawn<EnemyHelicopter>("Enemy/Vehicles/enemy_helicopter", at);
        h->SetDestinationMove(destination);
        h->SetTarget(p);
        return h;
    }
};

TEST_F(HelicopterTest, FliesWithoutFiringSettlesThenHoversFiringVolleysAndMovesOn) {
    Ground();
    TestPlayer* p = Player({0, 0}, 1e7f);
    auto* h = Heli({10, 6}, {5, 6}, p);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isMovingToDestination);
    ASSERT_TRUE(StepUntil([&] { return !h->isMovingToDestination; }, 10));
    EXPECT_EQ(h->missilesFired, 0) << "nothing in flight";
    EXPECT_NEAR(h->transform().position().x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(h->Tilt(), 0);
    // Nothing may be fired 0.9 seconds after arrival, and the first volley must come within the
    // next 0.3, which puts the settling time at about one second.
    Seconds(0.9f);
    EXPECT_EQ(h->missilesFired, 0) << "settling";
    ASSERT_TRUE(StepUntil([&] { return h->volleys > 0; }, 0.3f)) << "settled: the first volley at once";
    const auto* s = dynamic_cast<const SO_EnemyHelicopterStats*>(h->baseStats.get());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(StepUntil([&] { return h->isMovingToDestination; }, 8)) << "moves on after its hover";
    // timeIdle still holds the length of the finished hover after the helicopter has moved on.
    float hover = h->timeIdle;
    EXPECT_GE(hover, 5);
    EXPECT_LE(hover, 7);
    // One volley at the start of the hover plus one per full interval: a hover of 6 with an
    // interval of 2 allows 3 + 1 = 4.
    int most = static_cast<int>(hover / h->stats.AttackRate()) + 1;
    EXPECT_GE(h->volleys, 1);
    EXPECT_LE(h->volleys, most);
    // Holds only if no volley is cut short when the helicopter moves on.
    EXPECT_EQ(h->missilesFired, h->volleys * s->NumberOfProjectilePerShot());
    // Turns go -1, 0, 1, -1... from missile to missile, carried across volleys.
    EXPECT_EQ(h->indexRotate, (h->missilesFired % 3) - 1);
    // The sign depends on the direction of flight, so only the size is compared.
    EXPECT_FLOAT_EQ(std::fabs(h->Tilt()), EnemyHelicopter::kTilt);
}

TEST_F(HelicopterTest, StopsInMidAirWhileItsTargetIsDead) {
    Ground();
    TestPlayer* p = Player({0, 0}, 1e7f);
    auto* h = Heli({10, 6}, {2, 6}, p);
    Seconds(0.5f);
    // Only the flag is set, so the same soldier can be brought back to life below.
    p->isDead = true;
    Vector2 at = h->transform().position();
    int fired = h->missilesFired;
    Seconds(3);
    EXPECT_NEAR(engine::Vector2::Distance(h->transform().position(), at), 0, 1e-4f);
    EXPECT_EQ(h->missilesFired, fired);
    p->isDead = false;
    Seconds(1);
    // The flight goes from x 10 to x 2, so taking it up again lowers x.
    EXPECT_LT(h->transform().position().x, at.x);
}

TEST_F(VehicleTest, ABomberCrossesOnceDroppingBombsAndLeavesTwoPastTheFarEdge) {
    services.edges = CameraEdges{-10, 10, -3, 8};
    Ground();
    BaseEnemy* e = EnemyPools::Current().Take("Enemy/Vehicles/enemy_bomber");
    auto* b = dynamic_cast<EnemyBomber*>(e);
    ASSERT_NE(b, nullptr);
    // The bomber is taken from the pool by hand, because the side it comes from is set before
    // Active; it is then registered as a unit here too.
    b->isFromLeft = true;
    b->Active(b->id, 1, {-11, 6});
    registry.AddUnit(b);
    EXPECT_TRUE(b->IsFacingRight());
    EXPECT_TRUE(b->IsEngineOn());
    float speed = b->stats.moveSpeed;
    ASSERT_GT(speed, 0);
    // From x -11 to the exit at 12 is 23 units; the extra 2 are slack, and the wait adds another
    // second.
    float crossing = (12 + 2 + 11) / speed;
    ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, crossing + 1));
    EXPECT_GT(b->transform().position().x, 12 - 0.1f);
    EXPECT_GE(b->bombsDropped, 2);
    EXPECT_FALSE(b->IsEngineOn());
}

TEST_F(VehicleTest, ADownedAircraftFallsAndExplodesOnTheGroundOrIsRemovedWhenItMissesIt) {
    for (bool ground : {true, false}) {
        SetUp();
        services.edges = CameraEdges{-10, 10, -3, 8};
        if (ground) Ground();
        TestPlayer* p = Player({0, 0}, 1e7f);
        auto* h = Spawn<EnemyHelicopter>("Enemy/Vehicles/enemy_helicopter", {3, 5});
        h->SetTarget(p);
        Frames(2);
        AttackData kill(p, 1e6f);
        h->TakeDamage(kill);
        // The kill counts at the moment of the deadly hit, before the fall has begun.
        EXPECT_EQ(counts["KillEnemyFlying"], 1);
        ASSERT_TRUE(StepUntil([&] { return h->isCrashing; }, 2)) << "falls once the death animation ends";
        ASSERT_TRUE(StepUntil([&] { return !h->gameObject()->activeSelf(); }, EnemyHelicopter::kCrashTimeout + 1))
            << (ground ? "ground" : "no ground");
        // The ground impact adds a second explosion to the one seen in both cases.
        EXPECT_EQ(services.Count("effect ExplosionBomb"), ground ? 2 : 1);
        EXPECT_FALSE(h->IsEngineOn());
        EXPECT_EQ(registry.GetUnit(h->gameObject()), nullptr);
        TearDown();
    }
}

}  // namespace
}  // namespace enemies_test
