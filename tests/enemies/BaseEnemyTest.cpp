// The shared enemy life: renew, sensing and the state machine, movement, patrol probes.
#include <nlohmann/json.hpp>

#include "enemies/EnemyFixture.h"
#include "enemies/EnemyRifle.h"
#include "engine/physics/CircleCollider2D.h"

namespace enemies_test {
namespace {

class BaseEnemyTest : public EnemyTest {};

TEST_F(BaseEnemyTest, RenewStartsIdleWithFullHealthSensorsOnAndBodyLayers) {
    Ground();
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->State(), EnemyState::Idle);
    EXPECT_GT(e->stats.hp, 0);
    EXPECT_FLOAT_EQ(e->HpPercent(), 1);
    EXPECT_FALSE(e->IsFacingRight());  // a new skeleton faces left
    ASSERT_NE(e->farSensor(), nullptr);
    ASSERT_NE(e->nearSensor(), nullptr);
    EXPECT_TRUE(e->farSensor()->gameObject()->activeSelf());
    EXPECT_EQ(e->bodyColliderObject()->layer(), StaticValue::LAYER_BODY_ENEMY());
    EXPECT_EQ(e->footColliderObject()->layer(), StaticValue::LAYER_FOOT_ENEMY());
    EXPECT_NE(e->gun, nullptr);
    // The close range is drawn from 1.5 up and the near circle takes it as its radius.
    const float r = e->nearSensor()->Radius();
    EXPECT_GE(r, 1.5f);
    TestPlayer* p = Player({-40, 0});
    e->SetTarget(p);
    MovePlayer(p, {5 - r + 0.01f, 0});
    EXPECT_TRUE(e->IsTargetInCloseRange());
    MovePlayer(p, {5 - r - 0.01f, 0});
    EXPECT_FALSE(e->IsTargetInCloseRange());
}

TEST_F(BaseEnemyTest, FarSensorTakesTheSoldierOnceAndChasesAfterHeLeaves) {
    Ground();
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    TestPlayer* p = Player({-20, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), nullptr);
    MovePlayer(p, {0, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), p);
    EXPECT_EQ(e->State(), EnemyState::Attack);
    EXPECT_TRUE(Playing(e, e->Settings().moveFast));  // farther than the near circle: he runs in

    // A second soldier in the circle does not replace the first.
    TestPlayer* other = Player({3, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), p);
    registry.RemoveUnit(other);
    engine::Destroy(other->gameObject());
    EnemyServices::Current().player = p;

    MovePlayer(p, {-40, 0});
    Frames(3);
    EXPECT_FALSE(e->farSensor()->gameObject()->activeSelf());
    EXPECT_EQ(e->Target(), p);  // still held until the circle comes back
    Seconds(0.6f);
    EXPECT_TRUE(e->farSensor()->gameObject()->activeSelf());
    EXPECT_EQ(e->Target(), nullptr);
    EXPECT_EQ(e->State(), EnemyState::Patrol);
    EXPECT_TRUE(Playing(e, e->Settings().moveFast));  // the chase is run
}

TEST_F(BaseEnemyTest, ASoldierWhoNeverLeftIsFoundAgainWhenTheCircleReturns) {
    Ground();
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    TestPlayer* p = Player({0, 0});
    Frames(3);
    ASSERT_EQ(e->Target(), p);
    e->StartChasingTarget();  // as if he had left; the circle shows again with him inside
    e->farSensor()->Show(false);
    Frames(1);
    e->farSensor()->Show(true);
    Frames(3);
    EXPECT_EQ(e->Target(), p);
    EXPECT_EQ(e->State(), EnemyState::Attack);
}

TEST_F(BaseEnemyTest, AnImmobileEnemyDropsItsTargetAtOnceAndNeverPatrols) {
    Ground();
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    Immobile(e);
    TestPlayer* p = Player({0, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), p);
    EXPECT_TRUE(Playing(e, e->Settings().idle));  // he does not walk in
    float x = e->transform().position().x;
    Seconds(1);
    EXPECT_NEAR(e->transform().position().x, x, 0.05f);
    EXPECT_FALSE(e->IsFacingRight());  // turned toward the soldier on its left
    MovePlayer(p, {-40, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), nullptr);
    EXPECT_EQ(e->State(), EnemyState::Idle);
    Seconds(4);
    EXPECT_EQ(e->State(), EnemyState::Idle);
}

TEST_F(BaseEnemyTest, MovementStepCapsTheHorizontalSpeed) {
    Ground();
    struct Case {
        bool running;
        float startVx;
        float expectVx;  // after one step, facing left (negative is forward)
    };
    // moveSpeed of the level-1 rifleman is read from its asset.
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    const float s = e->stats.moveSpeed;
    ASSERT_GT(s, 0);
    e->Configure(engine::Json::parse(R"({"moveForce": [0.2, 0]})"));
    const float f = e->Settings().moveForce.x / e->Rigid()->mass();
    ASSERT_FLOAT_EQ(e->Settings().moveForce.x, 0.2f);
    const Case cases[] = {
        {false, 0, -f},          // under the cap: the impulse stands
        {false, -s, -s},         // over the cap: back to moveSpeed
        {true, -s, -s - f},      // running may pass moveSpeed...
        {true, -1.5f * s, -s},   // ...but past 1.5 x it is cut back to moveSpeed
        {false, 2 * s, -s},      // too fast the other way: moveSpeed in the facing direction
    };
    for (const Case& c : cases) {
        if (c.running)
            e->StartChasingTarget();  // the chase is the run
        else
            e->SwitchState(EnemyState::Idle);  // standing still ends a run
        e->Rigid()->SetVelocity({c.startVx, 0});
        e->Move();
        EXPECT_NEAR(e->Rigid()->velocity().x, c.expectVx, 1e-3f)
            << "running " << c.running << " from " << c.startVx;
    }
}

TEST_F(BaseEnemyTest, PatrolTurnsBackAtAWallAndAtALedgeAndStopsRunning) {
    struct Case {
        const char* name;
        bool wall;
    };
    for (Case c : {Case{"wall", true}, Case{"ledge", false}}) {
        SetUp();
        if (c.wall) {
            Ground();
            Block("Wall", {2.3f, 1.5f}, {1, 3}, "Obstacle");
        } else {
            Ground(1.0f, 30);  // the ground ends just left of the enemy
        }
        auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {c.wall ? 3.2f : 1.5f, 0});
        Frames(5);
        ASSERT_FALSE(e->IsFacingRight()) << c.name;
        e->StartChasingTarget();  // a running patrol
        e->SetDestinationMove({-5, 0});
        const float x = e->transform().position().x;
        Frames(3);
        EXPECT_TRUE(e->IsFacingRight()) << c.name;  // a point behind him
        // He walks back to it, no longer running: never above his move speed.
        const float speed = e->stats.moveSpeed;
        for (int i = 0; i < 30 && e->State() == EnemyState::Patrol; ++i) {
            Frames(1);
            EXPECT_LE(std::fabs(e->Rigid()->velocity().x), speed + 1e-3f) << c.name;
        }
        EXPECT_GT(e->transform().position().x, x) << c.name;
        TearDown();
    }
}

}  // namespace
}  // namespace enemies_test
