// Trigger and collision reports: who hears them, when, and that a handler may tear the
// world apart under the dispatch.
#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST_F(PhysicsTest, LandingReportsOneCollisionEnterToBothSidesWithNormalsFacingThem) {
    // Log lines name the listener, the event and the object met. The box drops from y = 2 to its
    // rest at 1, and the two lines expected below mean that settling on the ground adds no further
    // enters.
    Record(Ground("ground", {0, 0}, {20, 1})->gameObject());
    Rigidbody2D* box = DynamicBox("box", {0, 2});
    Recorder* boxRec = Record(box->gameObject());
    Frames(120);
    EXPECT_THAT(log, ElementsAre("ground center box", "box center ground"));
    ASSERT_EQ(boxRec->collisions.size(), 1u);
    const Collision2D& c = boxRec->collisions[0];
    // Seen from the box, otherCollider and otherRigidbody are its own, while gameObject() and
    // rigidbody belong to the object it met; the ground has no body, hence the null. The normal
    // points from the ground towards the box.
    EXPECT_EQ(c.otherCollider, box->GetComponent<BoxCollider2D>());
    EXPECT_EQ(c.gameObject()->name(), "ground");
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, box);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4);
    // A drop of 1 unit ends at about sqrt(2 x 9.81 x 1) = 4.4, and the velocity is the ground's
    // relative to the box, so it is positive.
    EXPECT_GT(c.relativeVelocity.y, 3.0f) << "the ground comes up at the falling box";
    EXPECT_EQ(c.contactCount, 2);
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    log.clear();
    // At mass 1 this is 8 units per second upwards, so after ten frames the box is still rising
    // and no second enter can follow the exits.
    box->AddForce({0, 8}, ForceMode2D::Impulse);
    Frames(10);
    EXPECT_THAT(log, ElementsAre("ground cexit box", "box cexit ground"));
}

TEST_F(PhysicsTest, CollisionMatrixDecidesWhetherLayersMeet) {
    struct Case {
        bool ignore;
        bool rests;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignore);
        engine::test::EngineSandbox::Open();
        Physics2D::IgnoreLayerCollision(8, 9, c.ignore);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), c.ignore);
        Ground("ground", {0, 0}, {20, 1}, 9);
        Rigidbody2D* box = DynamicBox("box", {0, 2}, {1, 1}, 8);
        Frames(60);
        // The ground holds the box at 1.0; if the layers ignore each other, a second of falling
        // takes it from 2 to about -3.
        EXPECT_EQ(box->transform().position().y > 0.9f, c.rests);
    }
}

TEST_F(PhysicsTest, ChangingTheMatrixOrALayerDropsExistingContacts) {
    Ground("ground", {0, 0}, {20, 1}, 9);
    Rigidbody2D* a = DynamicBox("a", {0, 2}, {1, 1}, 8);
    Rigidbody2D* b = DynamicBox("b", {5, 2}, {1, 1}, 10);
    Record(a->gameObject());
    Frames(90);
    ASSERT_GT(a->transform().position().y, 0.9f);
    log.clear();
    // Two routes to the same result: a's pair of layers is switched off under an existing contact,
    // while b first moves to layer 11 and then has that pair switched off. Only a is recorded, so
    // b adds nothing to the log.
    Physics2D::IgnoreLayerCollision(8, 9);
    b->gameObject()->SetLayer(11);
    Physics2D::IgnoreLayerCollision(11, 9);
    Frames(30);
    EXPECT_LT(a->transform().position().y, 0.0f);
    EXPECT_LT(b->transform().position().y, 0.0f);
    EXPECT_THAT(log, ElementsAre("a cexit ground"));
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceEachToBothSides) {
    CircleCollider2D* zone = TriggerCircle("zone", {0, 0}, 1.0f);
    Record(zone->gameObject());
    Rigidbody2D* ball = DynamicBox("ball", {0, 3}, {0.5f, 0.5f});
    Record(ball->gameObject());
    // The ball touches the zone once its centre is at 1.25 and leaves at -1.25. Falling from 3
    // takes it there after about 36 and 56 frames, so the check at 40 finds it inside and the one
    // at 100 finds it gone.
    Frames(40);
    EXPECT_THAT(log, ElementsAre("zone tenter ball", "ball tenter zone"));
    EXPECT_TRUE(zone->IsTouching(*ball->GetComponent<BoxCollider2D>()));
    Frames(60);
    EXPECT_THAT(log, ElementsAre("zone tenter ball", "ball tenter zone", "zone texit ball", "ball texit zone"));
    EXPECT_FALSE(zone->IsTouching(*ball->GetComponent<BoxCollider2D>()));
}

TEST_F(PhysicsTest, ReportsReachTheBodysObjectWhenTheColliderIsOnAChild) {
    TriggerCircle("zone", {0, 0}, 1.0f);
    GameObject* unit = Object("unit", {0, 3});
    unit->AddComponent<Rigidbody2D>();
    GameObject* hitbox = Object("hitbox", {0, 3}, 0, unit);
    hitbox->AddComponent<BoxCollider2D>();
    Record(unit);
    Record(hitbox);
    // A second object with body and collider together hears it only once.
    Rigidbody2D* solo = DynamicBox("solo", {4, 3});
    TriggerCircle("zone2", {4, 0}, 1.0f);
    Record(solo->gameObject());
    Frames(40);
    // The collider's object hears the report before the object that holds the body. Falling 1.5
    // units takes about 33 frames, so 40 frames reach the enters but not the exits.
    EXPECT_THAT(log, ElementsAre("hitbox tenter zone", "unit tenter zone", "solo tenter zone2"));
}

TEST_F(PhysicsTest, ReenabledTriggerReportsWhatIsAlreadyInsideAsNewEnters) {
    Ground("ground", {0, 0}, {20, 1});
    Rigidbody2D* box = DynamicBox("box", {0, 1});
    Record(box->gameObject());
    CircleCollider2D* sensor = TriggerCircle("sensor", {0, 1}, 1.5f);
    Record(sensor->gameObject());
    Frames(150);
    ASSERT_TRUE(box->IsSleeping()) << "the case that needs waking";
    log.clear();

    sensor->SetEnabled(false);  // exits at once, to both sides (the sensor's object is still active)
    EXPECT_THAT(log, UnorderedElementsAre("sensor texit box", "box texit sensor"));
    log.clear();
    Frames(5);
    EXPECT_THAT(log, IsEmpty());
    // Box2D skips contacts whose bodies are all asleep or static, so a sensor switched on over a
    // sleeping box is noticed only if the box is woken.
    sensor->SetEnabled(true);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("sensor tenter box", "box tenter sensor"));
    log.clear();

    sensor->gameObject()->SetActive(false);
    EXPECT_THAT(log, ElementsAre("box texit sensor")) << "an inactive object hears nothing";
    log.clear();
    sensor->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_THAT(log, UnorderedElementsAre("sensor tenter box", "box tenter sensor"));
}

TEST_F(PhysicsTest, DeactivatingOrDestroyingAnObjectReportsExitsToWhatItTouched) {
    CircleCollider2D* zone = TriggerCircle("zone", {0, 0}, 2.0f);
    Record(zone->gameObject());
    // The unit boxes share the edge at x = 0.5 and both lie in the zone, so a and b touch each
    // other as well as the zone.
    Rigidbody2D* a = DynamicBox("a", {0, 0});
    Rigidbody2D* b = DynamicBox("b", {1, 0});
    for (auto* rb : {a, b}) {
        rb->SetGravityScale(0);
        Record(rb->gameObject());
    }
    Frames(2);
    log.clear();
    a->gameObject()->SetActive(false);
    EXPECT_THAT(log, UnorderedElementsAre("zone texit a", "b cexit a"));
    log.clear();
    // The frame below lets the destruction happen, whereas the deactivation above reported its
    // exits inside the call. Object a is inactive by now, so only the zone is left to hear of it.
    Destroy(b->gameObject());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("zone texit b"));
    log.clear();
    b = nullptr;
    a->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_THAT(log, ElementsAre("zone tenter a", "a tenter zone"));
}

TEST_F(PhysicsTest, BodyTakenOutOfTheSimulationReportsExitsAndComesBackWithEnters) {
    CircleCollider2D* zone = TriggerCircle("zone", {0, 0}, 2.0f);
    Record(zone->gameObject());
    Rigidbody2D* rider = DynamicBox("rider", {0, 0});
    rider->SetGravityScale(0);
    Frames(2);
    log.clear();
    // The exit is reported inside the call, without a frame. The log is not cleared before the
    // last check, which therefore also proves the order and that nothing was reported twice.
    rider->SetSimulated(false);
    EXPECT_THAT(log, ElementsAre("zone texit rider"));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), zone) << "an unsimulated body is not queried";
    rider->SetSimulated(true);
    Frames(2);
    EXPECT_THAT(log, ElementsAre("zone texit rider", "zone tenter rider"));
}

// A zone that kills whatever enters it, the way a pickup or a bullet ends itself.
class Killer : public Component {
public:
    // Borrowed, not owned; it must be set before the first report, since both handlers write
    // through it.
    ReportLog* log = nullptr;
    bool immediate = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back("killer tenter " + other.gameObject()->name());
        if (immediate) {
            DestroyImmediate(other.gameObject());
        } else {
            // Deactivating reports the exit inside this call, so the killer logs it before its
            // enter handler returns, while the victim, now inactive, is skipped.
            other.gameObject()->SetActive(false);
            Destroy(other.gameObject());
        }
        transform().SetPosition(transform().position() + Vector2{0, 0.01f});
    }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back("killer texit " + other.gameObject()->name()); }
};

TEST_F(PhysicsTest, HandlerThatDestroysTheOtherObjectMidDispatchIsSafe) {
    GameObject* trap = Object("trap", {0, 0});
    auto* zone = trap->AddComponent<BoxCollider2D>();
    zone->SetSize({6, 1});
    zone->SetIsTrigger(true);
    trap->AddComponent<Killer>()->log = &log;
    // Both boxes start 0.2 above the zone's top and fall side by side, so they enter in the same
    // step and the second report is due after the first victim has been dealt with.
    Rigidbody2D* a = DynamicBox("a", {-1, 1.2f});
    Rigidbody2D* b = DynamicBox("b", {1, 1.2f});
    Record(a->gameObject());
    Record(b->gameObject());
    Frames(30);
    // The victims were deactivated before their turn, so they hear nothing.
    ASSERT_THAT(log, UnorderedElementsAre("killer tenter a", "killer tenter b", "killer texit a", "killer texit b"));
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("killer tenter a"), at("killer texit a"));
    EXPECT_LT(at("killer tenter b"), at("killer texit b"));
    Frames(5);
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_EQ(scene().FindService<PhysicsWorld>()->ColliderCount(), 1);
}

TEST_F(PhysicsTest, HandlerThatDestroysTheOtherObjectAtOnceIsSafe) {
    GameObject* trap = Object("trap", {0, 0});
    auto* zone = trap->AddComponent<BoxCollider2D>();
    zone->SetSize({6, 1});
    zone->SetIsTrigger(true);
    auto* killer = trap->AddComponent<Killer>();
    killer->log = &log;
    killer->immediate = true;
    Rigidbody2D* a = DynamicBox("a", {-1, 1.2f});
    Rigidbody2D* b = DynamicBox("b", {1, 1.2f});
    Record(a->gameObject());
    Record(b->gameObject());
    Frames(30);
    // The exits reach the killer while the victims still exist to be named.
    ReportLog killerLines;
    // Searching backwards from position 0 tests for a prefix. The victims' own lines are left out,
    // so the test does not fix whether a victim hears its enter before it goes.
    for (const auto& line : log)
        if (line.rfind("killer", 0) == 0) killerLines.push_back(line);
    EXPECT_THAT(killerLines,
                UnorderedElementsAre("killer tenter a", "killer tenter b", "killer texit a", "killer texit b"));
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().FindService<PhysicsWorld>()->ColliderCount(), 1);
}

TEST_F(PhysicsTest, ResizingAColliderRebuildsItWithoutReReportingContacts) {
    Ground("ground", {0, 0}, {20, 1});
    Rigidbody2D* box = DynamicBox("box", {0, 1});
    Record(box->gameObject());
    CircleCollider2D* sensor = TriggerCircle("sensor", {0, 1}, 1.0f);
    Frames(30);
    ASSERT_EQ(log.size(), 2u);  // enters of ground and sensor
    log.clear();
    // The base drops to y = 0, half a unit into the ground, so the solver lifts the box to its new
    // rest height of 0.5 + 1 = 1.5. Rebuilding the shapes must not look like an exit followed by
    // an enter.
    box->GetComponent<BoxCollider2D>()->SetSize({2, 2});
    sensor->SetRadius(1.2f);
    Frames(60);
    EXPECT_NEAR(box->transform().position().y, 1.5f, 0.03f);
    EXPECT_THAT(log, IsEmpty()) << "still touching both";
    sensor->SetRadius(0.1f);
    sensor->SetOffset({5, 0});
    Frames(2);
    EXPECT_THAT(log, ElementsAre("box texit sensor"));
    log.clear();
    sensor->SetIsTrigger(false);  // kind changes while touching: the old kind ends, the new begins
    sensor->SetOffset({0, 0});
    sensor->SetRadius(1.2f);
    Frames(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "box center sensor");
}

TEST_F(PhysicsTest, KinematicTriggersMeetStaticAndKinematicColliders) {
    Ground("wall", {5, 0}, {1, 4});
    // Box2D itself makes no contact between two bodies unless one is dynamic, so a kinematic
    // trigger meeting a static or kinematic collider is something the engine has to arrange.
    GameObject* plane = Object("plane", {5, 6});
    plane->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    plane->AddComponent<BoxCollider2D>();
    GameObject* bullet = Object("bullet", {0, 0});
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* shape = bullet->AddComponent<CircleCollider2D>();
    shape->SetRadius(0.1f);
    shape->SetIsTrigger(true);
    Record(bullet);
    rb->SetVelocity({10, 0});
    // At 10 units per second the bullet's edge reaches the wall's face at 4.5 after 0.44 s, about
    // 26 frames, and the bullet is still inside at 30.
    Frames(30);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "bullet tenter wall");
    log.clear();
    bullet->transform().SetPosition({5, 6});
    rb->SetVelocity({});
    Frames(2);
    EXPECT_THAT(log, ElementsAre("bullet texit wall", "bullet tenter plane"));
}

TEST_F(PhysicsTest, DisabledComponentsHearReportsUnlessSwitchedOff) {
    TriggerCircle("zone", {0, 0}, 1.0f);
    Rigidbody2D* ball = DynamicBox("ball", {0, 2}, {0.5f, 0.5f});
    Recorder* rec = Record(ball->gameObject());
    rec->SetEnabled(false);
    // After 30 frames the ball is inside the zone, so the enter is written under the default
    // setting. It leaves about 20 frames later, with the setting off, and that exit must not be
    // logged.
    Frames(30);
    EXPECT_THAT(log, ElementsAre("ball tenter zone"));
    Physics2D::SetReportsToDisabledComponents(false);
    Frames(60);
    EXPECT_THAT(log, ElementsAre("ball tenter zone"));
}

}  // namespace
}  // namespace physics_test
