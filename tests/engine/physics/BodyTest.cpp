// Motion of bodies: gravity, resting contact, forces and impulses, constraints, teleports,
// kinematic moves.
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Box2D integrates velocity first, then position: after n steps of h,
// v = -g s n h and y = y0 - g s h^2 n (n + 1) / 2.
TEST_F(PhysicsTest, BodiesFallAtTheRateGravityAndTheirScaleGive) {
    // Scale 0 must float, 2 falls twice as far and a negative scale rises: after 50 steps the
    // drops from y = 100 are about 5.0, 0, 10.0 and -2.5.
    const float scales[] = {1.0f, 0.0f, 2.0f, -0.5f};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        bodies.push_back(DynamicBox("b" + std::to_string(i), {i * 3.0f, 100}));
#pragma GCC diagnostic pop
        bodies.back()->SetGravityScale(scales[i]);
    }
    Frames(60);
    // How many fixed steps 60 frames hold may differ by one, so the count is read back from the
    // fixed clock. With a hard-coded 50, one missing step would put the velocity out by about 0.2,
    // far beyond the 1e-3 tolerance.
    double n = std::round(Time::fixedTime() / 0.02);
    ASSERT_NEAR(n, 50, 1);
    double h = 0.02;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(scales[i]);
        double g = 9.81 * scales[i];
        EXPECT_NEAR(bodies[i]->velocity().y, -g * n * h, 1e-3);
        EXPECT_NEAR(bodies[i]->transform().position().y, 100 - g * h * h * n * (n + 1) / 2, 1e-3);
        EXPECT_FLOAT_EQ(bodies[i]->transform().position().x, i * 3.0f);
    }
}

TEST_F(PhysicsTest, BodyComesToRestOnStaticGroundAndFallsAsleep) {
    Ground("ground", {0, 0}, {20, 1});
    Rigidbody2D* box = DynamicBox("box", {0, 3});
    Frames(60);
    // The ground's top is at 0.5 and the box measures 0.5 from centre to base, so its centre
    // settles at 1.0. The tolerance leaves room for the small overlap Box2D allows between resting
    // shapes.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(box->velocity().y, 0.0f, 0.05f);
    Frames(120);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(box->transform().rotation(), 0.0f, 0.1f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceWhileForceActsOverOneStep) {
    struct Case {
        ForceMode2D mode;
        float expectedNow, expectedAfterStep;
    } cases[] = {
        {ForceMode2D::Impulse, 2.0f, 2.0f},  // 4 N s on 2 kg
        {ForceMode2D::Force, 0.0f, 0.04f},   // 4 N on 2 kg for 0.02 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::test::EngineSandbox::Open();
        Rigidbody2D* rb = DynamicBox("box", {0, 0});
        rb->SetGravityScale(0);
        rb->SetMass(2);
        EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
        rb->AddForce({4, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.expectedNow, 1e-5);
        // Stepping the world directly runs exactly one step of known length. The force case then
        // gains 4 / 2 x 0.02 = 0.04; a force left in place would make it 0.08 after the second
        // step.
        scene().FindService<PhysicsWorld>()->Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-5);
        scene().FindService<PhysicsWorld>()->Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-5) << "forces are cleared after a step";
    }
}

TEST_F(PhysicsTest, AutoMassFollowsColliderAreaAndDensity) {
    Rigidbody2D* rb = DynamicBox("box", {0, 0}, {2, 3});
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);  // set mass by default
    // Auto mass is area times density: 2 x 3 x 1 = 6, then 6 x 0.5 = 3 once the density changes.
    // Both are read without a step in between, so the mass must already be up to date.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4);
    rb->GetComponent<BoxCollider2D>()->SetDensity(0.5f);
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-4);
    LogCapture capture;
    rb->SetMass(0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(PhysicsTest, FrozenRotationAndPositionAxesHold) {
    Rigidbody2D* spinner = DynamicBox("spinner", {0, 0});
    Rigidbody2D* frozen = DynamicBox("frozen", {5, 0});
    for (auto* rb : {spinner, frozen}) rb->SetGravityScale(0);
    // The flags combine as bits. Y is left out, so the push that is blocked along x must still
    // move the body along y.
    frozen->SetConstraints(kFreezeRotation | kFreezePositionX);
    for (auto* rb : {spinner, frozen}) {
        rb->AddTorque(5, ForceMode2D::Impulse);
        rb->AddForce({3, 2}, ForceMode2D::Impulse);
    }
    // About half a second: at mass 1 the impulse gives 3 along x and 2 along y, so the free body
    // travels roughly 1.5 to the right and the frozen one roughly 1 up, clear of the limits tested
    // below.
    Frames(30);
    EXPECT_GT(std::fabs(spinner->transform().rotation()), 10.0f);
    EXPECT_GT(spinner->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(frozen->transform().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(frozen->angularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(frozen->transform().position().x, 5.0f);
    EXPECT_GT(frozen->transform().position().y, 0.5f) << "the free axis still moves";
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody2D* rb = DynamicBox("box", {0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    Frames(6);
    // This write discards the roughly 0.1 units travelled so far, so the expected x counts from 10
    // and takes the first 0.1 s off the fixed clock. The tolerance of 0.03 covers one step's
    // travel of 0.02.
    rb->transform().SetPosition({10, 10});
    Frames(3);  // about 0.04 s more
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-4);
    EXPECT_NEAR(rb->transform().position().x, 10.0f + 1.0f * static_cast<float>(Time::fixedTime() - 0.1), 0.03f);
    EXPECT_FLOAT_EQ(rb->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovePositionAndIgnoresGravity) {
    Rigidbody2D* rb = DynamicBox("lift", {0, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Reaching (2, 1) in one 0.02 s step takes a velocity of (100, 50). It has to be gone
    // afterwards, or the 30 frames below would carry the body far past its target.
    rb->MovePosition({2, 1});
    scene().FindService<PhysicsWorld>()->Step(0.02f);
    EXPECT_NEAR(rb->transform().position().x, 2.0f, 1e-5);
    EXPECT_NEAR(rb->transform().position().y, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "the sweep's velocity is not left behind";
    Frames(30);
    EXPECT_NEAR(rb->transform().position().y, 1.0f, 1e-5);
}

TEST_F(PhysicsTest, ChildColliderMovesWithParentBodyAndBecomesStaticWithoutIt) {
    Ground("ground", {0, 0}, {20, 1});
    GameObject* unit = Object("unit", {0, 5});
    auto* rb = unit->AddComponent<Rigidbody2D>();
    GameObject* feet = Object("feet", {0, 0}, 0, unit);
    feet->transform().SetLocalPosition({0, -1});
    feet->AddComponent<BoxCollider2D>();
    EXPECT_EQ(feet->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    Frames(90);
    // The feet (1 below the body's origin) stand on the ground's top at 0.5.
    EXPECT_NEAR(unit->transform().position().y, 2.0f, 0.03f);
    // Without an enabled body above it the child's collider turns static, so the unit must stay at
    // 8 instead of falling, with the centre of the feet at 8 - 1 = 7.
    rb->SetEnabled(false);
    EXPECT_EQ(feet->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    unit->transform().SetPosition({0, 8});
    Frames(10);
    EXPECT_FLOAT_EQ(unit->transform().position().y, 8.0f);
    EXPECT_TRUE(feet->GetComponent<BoxCollider2D>()->OverlapPoint({0, 7})) << "the static collider followed";
}

TEST_F(PhysicsTest, ValuesSetWhileInactiveApplyWhenTheBodyAppears) {
    GameObject* g = Object("late", {0, 0});
    // Switched off before the components are added, so no Box2D body exists yet and the component
    // has to keep the velocity and gravity scale until activation.
    g->SetActive(false);
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>();
    rb->SetVelocity({3, 0});
    rb->SetGravityScale(0);
    EXPECT_FALSE(rb->HasBody());
    g->SetActive(true);
    EXPECT_TRUE(rb->HasBody());
    Frames(60);
    EXPECT_NEAR(g->transform().position().x, 3.0f * static_cast<float>(Time::fixedTime()), 0.05f);
}

TEST_F(PhysicsTest, PersistentBodySurvivesASceneChange) {
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadSceneNow("A");
    Rigidbody2D* rb = DynamicBox("keeper", {0, 0});
    Ground("floorA", {0, -5}, {10, 1});
    // Only the box is marked, and before the load. The fall is measured from a height taken after
    // the load, so a drop can come only from steps run under scene B.
    SceneManager::DontDestroyOnLoad(rb->gameObject());
    Frames(2);
    SceneManager::LoadSceneNow("B");
    float y = rb->transform().position().y;
    Frames(10);
    EXPECT_LT(rb->transform().position().y, y) << "still simulated in the persistent world";
    EXPECT_NE(SceneManager::PersistentScene().FindService<PhysicsWorld>(), nullptr);
}

// A shape or body Box2D's float arithmetic cannot hold (Box2D would abort on its assertion) is
// left out with an error naming the object; the world goes on with the others.
TEST_F(PhysicsTest, ShapesAndBodiesTheWorldCannotHoldAreLeftOutAndNamed) {
    // Finite, yet so close to the largest float that squaring it overflows to infinity. The row at
    // 2e6 shows that positions have a much tighter limit than the float range.
    constexpr float kHuge = 3.0e38f;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector2 position, size;
        bool body;
        const char* names;
    } cases[] = {
        {"wide", {0, 0}, {kHuge, 1}, false, "size"},
        {"endless", {0, 0}, {inf, 1}, false, "size"},
        {"far", {2e6f, 0}, {1, 1}, false, "position"},
        {"lost", {std::nanf(""), 0}, {1, 1}, false, "position"},
        {"far body", {0, -inf}, {1, 1}, true, "position or speed"},
    };
    Ground("ground", {0, -5}, {20, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        GameObject* g = Object(c.name, c.position);
        if (c.body) g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize(c.size);
        Frames(2);
        EXPECT_TRUE(log.Contains(std::string("'") + c.name + "'")) << c.name;
        EXPECT_TRUE(log.Contains(c.names));
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "nothing of it is in the world";
    }
    // The refused objects have not been destroyed, so this fall shows that their presence does not
    // stop the world from stepping.
    Rigidbody2D* box = DynamicBox("box", {0, 3});
    Frames(30);
    EXPECT_LT(box->transform().position().y, 3.0f) << "the world still steps";
}

}  // namespace
}  // namespace physics_test
