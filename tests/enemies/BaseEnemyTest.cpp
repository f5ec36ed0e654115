// The shared enemy life: renew, sensing and the state machine, movement, patrol probes.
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
    EXPECT_EQ(e->state, EnemyState::Idle);
    EXPECT_GT(e->stats.hp, 0);
    EXPECT_FLOAT_EQ(e->HpPercent(), 1);
    EXPECT_FALSE(e->IsFacingRight());  // a new skeleton faces left
    ASSERT_NE(e->farSensor(), nullptr);
    ASSERT_NE(e->nearSensor(), nullptr);
    EXPECT_TRUE(e->farSensor()->gameObject()->activeSelf());
    EXPECT_EQ(e->bodyColliderObject()->layer(), StaticValue::LAYER_BODY_ENEMY());
    EXPECT_EQ(e->footColliderObject()->layer(), StaticValue::LAYER_FOOT_ENEMY());
    EXPECT_NE(e->gun, nullptr);
    EXPECT_GE(e->closeUpRange, 1.5f);
    EXPECT_FLOAT_EQ(e->nearSensor()->Radius(), e->closeUpRange);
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
    EXPECT_EQ(e->state, EnemyState::Attack);
    EXPECT_TRUE(e->flagGetCloseToTarget);  // farther than the near circle: he walks in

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
    EXPECT_EQ(e->state, EnemyState::Patrol);
    EXPECT_TRUE(e->isRunning);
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
    EXPECT_EQ(e->state, EnemyState::Attack);
}

TEST_F(BaseEnemyTest, AnImmobileEnemyDropsItsTargetAtOnceAndNeverPatrols) {
    Ground();
    auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {5, 0});
    e->canMove = false;
    TestPlayer* p = Player({0, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), p);
    EXPECT_FALSE(e->flagGetCloseToTarget);
    float x = e->transform().position().x;
    Seconds(1);
    EXPECT_NEAR(e->transform().position().x, x, 0.05f);
    EXPECT_FALSE(e->IsFacingRight());  // turned toward the soldier on its left
    MovePlayer(p, {-40, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), nullptr);
    EXPECT_EQ(e->state, EnemyState::Idle);
    Seconds(4);
    EXPECT_EQ(e->state, EnemyState::Idle);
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
    e->moveForce = {0.2f, 0};
    const float f = e->moveForce.x / e->Rigid()->mass();
    const Case cases[] = {
        {false, 0, -f},          // under the cap: the impulse stands
        {false, -s, -s},         // over the cap: back to moveSpeed
        {true, -s, -s - f},      // running may pass moveSpeed...
        {true, -1.5f * s, -s},   // ...but past 1.5 x it is cut back to moveSpeed
        {false, 2 * s, -s},      // too fast the other way: moveSpeed in the facing direction
    };
    for (const Case& c : cases) {
        e->isRunning = c.running;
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
        e->isRunning = true;
        e->SwitchState(EnemyState::Patrol);
        e->SetDestinationMove({-5, 0});
        Frames(1);
        EXPECT_TRUE(e->isNotAllowMoveForward) << c.name;
        EXPECT_FALSE(e->isRunning) << c.name;
        EXPECT_GT(e->destinationMove.x, e->transform().position().x) << c.name;  // a point behind
        Frames(2);
        EXPECT_TRUE(e->IsFacingRight()) << c.name;
        TearDown();
    }
}

}  // namespace
}  // namespace enemies_test
