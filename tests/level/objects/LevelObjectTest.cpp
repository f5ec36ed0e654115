// Lifts, the exploding bridge, the carrying bar, waypoint movers and destructible chains.
#include "enemies/EnemyFixture.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/objects/AutoMoveBar.h"
#include "level/objects/AutomaticElevator.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/Elevator.h"
#include "level/objects/ExplosiveBridge.h"
#include "level/objects/LevelObjectServices.h"
#include "level/objects/MoveByWaypoints.h"

namespace enemies_test {
namespace {

class TableServices : public LevelObjectServices {
public:
    explicit TableServices(SimpleUnitRegistry& r) : registry(r) {}
    void Explosion(engine::Vector2) override { ++explosions; }
    void AddUnit(BaseUnit* u) override { registry.AddUnit(u); }
    void RemoveUnit(BaseUnit* u) override { registry.RemoveUnit(u); }
    SimpleUnitRegistry& registry;
    int explosions = 0;
};

class LevelObjectTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Installed after the base set-up and cleared before the base tear-down, so the current
        // services never point at a fixture that is half gone.
        LevelObjectServices::SetCurrent(&objects);
    }
    void TearDown() override {
        LevelObjectServices::ClearCurrent(&objects);
        EnemyTest::TearDown();
    }
    GameObject* Child(GameObject* parent, const std::string& name, Vector2 local) {
        GameObject* g = scene().CreateGameObject(name, parent);
        g->transform().SetLocalPosition(local);
        return g;
    }
    // Builds a contact that holds just the touched collider, which lets a test report enter and
    // exit in an exact order without waiting for the physics to produce them.
    static engine::Collision2D Touch(GameObject* go) {
        engine::Collision2D c;
        c.collider = go->GetComponent<engine::Collider2D>();
        return c;
    }
    // Keeps a reference to the base fixture's registry, which is constructed before this member
    // and destroyed after it.
    TableServices objects{registry};
};

TEST_F(LevelObjectTest, TheElevatorStartsASecondAfterBoardingAndStopsOnItsDestinationOnce) {
    GameObject* root = scene().CreateGameObject("Elevator");
    root->transform().SetPosition({0, 0});
    root->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
    root->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    GameObject* cabin = Child(root, "Cabin", {0, 0});
    Child(root, "Destination", {0, 3});
    GameObject* side = Child(root, "Side", {1, 1});
    side->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 2});
    GameObject* top = Child(root, "Top", {0, 2});
    top->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.2f});
    auto* e = root->AddComponent<Elevator>();
    e->sideColliderNames = {"Side"};
    e->moveSpeed = 2;
    // The side collider names were filled in after AddComponent, so Awake has to run again here to
    // find them. It leaves the side wall off, so that the soldier can walk in.
    e->Awake();
    EXPECT_FALSE(side->GetComponent<engine::Collider2D>()->enabled());
    Player({0, 0});
    // A few frames are enough for the trigger to notice the soldier. The side wall closes and the
    // top opens at once, while the cabin itself still waits.
    Frames(3);
    EXPECT_TRUE(side->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(top->GetComponent<engine::Collider2D>()->enabled());
    // The start is held back for one second: 0.9 s after boarding the cabin has not moved, and 0.2
    // s later the wait is over.
    Seconds(0.9f);
    EXPECT_FALSE(e->isMoving);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 0);
    Seconds(0.2f);
    EXPECT_TRUE(e->isMoving);
    // The trip is 3 units at 2 per second, so 1.5 s; two more seconds also cover the arrival. The
    // exact comparison below holds only if the last step does not overshoot.
    Seconds(2);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 3) << "snapped onto the destination";
    EXPECT_FALSE(e->isMoving);
    EXPECT_FALSE(e->enabled());
    EXPECT_FALSE(side->GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(LevelObjectTest, TheAutomaticElevatorShuttlesAndRestsAtEachEnd) {
    GameObject* root = scene().CreateGameObject("Lift");
    GameObject* cabin = Child(root, "Cabin", {0, 0});
    Child(root, "BotPoint", {0, 0});
    Child(root, "TopPoint", {0, 5});
    auto* a = root->AddComponent<AutomaticElevator>();
    a->elevatorName = "Cabin";
    a->Awake();
    // 5 up at 2.5 per second: 2 s up, 1.5 s rest, 2 s down.
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 5);
    // The direction is turned on arrival, not on departure, so the lift already counts as moving
    // down while it rests.
    EXPECT_FALSE(a->isMoving);
    EXPECT_TRUE(a->isMovingDown);
    // Now 3.1 s in. The rest lasts until 3.5 s, so the cabin must not have left the top.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 5);
    // Now 4.7 s in, about 1.2 s into the way down, which puts the cabin near height 2.
    Seconds(1.6f);
    EXPECT_LT(cabin->transform().position().y, 5);
    // Now 6.7 s in. The cabin reached the bottom at 5.5 s and rests there until 7 s, with its
    // direction turned upwards again.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 0);
    EXPECT_FALSE(a->isMovingDown);
}

TEST_F(LevelObjectTest, TheBridgeExplodesOnceDelayAfterTheFirstContact) {
    GameObject* b = scene().CreateGameObject("Bridge");
    b->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.3f});
    b->AddComponent<engine::SpriteRenderer>();
    auto* bridge = b->AddComponent<ExplosiveBridge>();
    bridge->Awake();
    TestPlayer* p = Player({0, 1});
    GameObject* body = p->gameObject()->FindDescendant("Body");
    bridge->OnCollisionEnter2D(Touch(body));
    Seconds(0.3f);
    EXPECT_LT(b->GetComponent<engine::SpriteRenderer>()->color.g, 1) << "reddening";
    bridge->OnCollisionEnter2D(Touch(body));  // a later contact does not put it off
    // This makes 0.55 s since the first contact but 0.25 s since the second, so the delay is
    // measured from the first.
    Seconds(0.25f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(objects.explosions, 1);
    // The extra second shows that the second contact did not queue another explosion.
    Seconds(1);
    EXPECT_EQ(objects.explosions, 1);
}

TEST_F(LevelObjectTest, TheBarCarriesTheSoldierAndLetsHimGoByTheSameTest) {
    GameObject* bar = scene().CreateGameObject("Bar");
    auto* m = bar->AddComponent<AutoMoveBar>();
    TestPlayer* p = Player({0, 1});
    GameObject* body = p->gameObject()->FindDescendant("Body");  // a child collider of the soldier
    GameObject* feet = Child(p->gameObject(), "Feet", {0, 0});
    feet->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.2f});
    // Both contacts belong to one soldier but to different child colliders. The bar must carry the
    // soldier's root object, not the child that touched it.
    m->OnCollisionEnter2D(Touch(body));
    m->OnCollisionEnter2D(Touch(feet));
    EXPECT_EQ(p->gameObject()->parent(), bar);
    // Losing one of two contacts must not drop him; he is let go when the last of his colliders
    // leaves.
    m->OnCollisionExit2D(Touch(body));
    EXPECT_EQ(p->gameObject()->parent(), bar) << "still standing on it with his feet";
    m->OnCollisionExit2D(Touch(feet));
    EXPECT_EQ(p->gameObject()->parent(), nullptr);
    EXPECT_FALSE(m->IsCarrying(p->gameObject()));
}

TEST_F(LevelObjectTest, WaypointMoversLoopOrRestOnTheLastPoint) {
    for (bool loop : {true, false}) {
        GameObject* g = scene().CreateGameObject(loop ? "Looping" : "Once");
        auto* w = g->AddComponent<MoveByWaypoints>();
        w->waypoints = {{0, 0}, {2, 0}, {2, 2}};
        w->speed = 2;
        w->loop = loop;
        Frames(1);
        // 1 s per leg: 0 -> 1 -> 2, then back to 0 when looping.
        Seconds(2.1f);
        // The looping mover has already started back after 2 s and may be slightly below 2, hence
        // the tolerance. The other one stays exactly on the last point, as checked after the next
        // second.
        EXPECT_NEAR(g->transform().position().y, 2, 0.2f);
        Seconds(1.0f);
        if (loop)
            EXPECT_LT(g->transform().position().y, 1.5f);
        else
            EXPECT_FLOAT_EQ(g->transform().position().y, 2);
    }
    GameObject* g = scene().CreateGameObject("Short");
    auto* w = g->AddComponent<MoveByWaypoints>();
    // A single point leaves no leg to travel, so the mover switches itself off instead of running.
    w->waypoints = {{1, 1}};
    Frames(1);
    EXPECT_FALSE(w->enabled());
}

// A destructible: a registered unit on the Default layer with a blast of `damage`.
DestructibleUnit* Charge(engine::Scene& s, Vector2 at, float hp, float damage, bool blast) {
    GameObject* g = s.CreateGameObject("Charge");
    g->SetTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE);
    g->transform().SetPosition(at);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    g->AddComponent<engine::SpriteRenderer>();
    auto* d = g->AddComponent<DestructibleUnit>();
    auto st = std::make_shared<SO_BaseUnitStats>();
    st->_hp = hp;
    st->_damage = damage;
    d->baseStats = st;
    d->isDealDamageAround = blast;
    // The blast looks for victims on layer 0 alone, so a target on another layer would go unhurt.
    d->layerVictimExplode = engine::Layers::Mask(0);
    return d;
}

TEST_F(LevelObjectTest, ALinkedChainOfChargesGoesOffHurtingEnemiesButNeverTheSoldier) {
    // Neighbours stand 0.8 apart, within reach of a blast, while the fourth charge is 3.4 from the
    // third and must survive. The soldier is 0.6 from the first charge and the enemy 0.6 from the
    // third.
    DestructibleUnit* a = Charge(scene(), {0, 0.5f}, 10, 50, true);
    DestructibleUnit* b = Charge(scene(), {0.8f, 0.5f}, 10, 50, true);
    DestructibleUnit* c = Charge(scene(), {1.6f, 0.5f}, 10, 50, true);
    DestructibleUnit* far = Charge(scene(), {5, 0.5f}, 10, 50, true);
    TestPlayer* soldier = Player({-0.6f, 0});
    // The enemy is the same recording test player with another tag, so its `taken` list shows each
    // hit.
    TestPlayer* enemy = Player({2.2f, 0});
    enemy->gameObject()->SetTag(StaticValue::TAG_ENEMY);
    // Both figures come from Player, so the services are told explicitly which of them is the
    // soldier.
    EnemyServices::Current().player = soldier;
    // Lets the charges register and take their health from the stats, which were set after the
    // component was added.
    Frames(2);
    ASSERT_EQ(registry.GetUnit(a->gameObject()), a);

    a->TakeDamage(5.0f);  // a plain value (a bomb) does nothing
    EXPECT_FLOAT_EQ(a->stats.hp, 10);
    // The shot of 20 exceeds the health of 10, and each blast of 50 does the same to the next
    // charge. No frame runs before the checks, so the whole chain must finish inside this one
    // call.
    AttackData shot(soldier, 20);
    a->TakeDamage(shot);
    EXPECT_TRUE(a->isDead);
    EXPECT_TRUE(b->isDead) << "the blast hurts its neighbour";
    EXPECT_TRUE(c->isDead) << "and the chain goes on";
    EXPECT_FALSE(far->isDead);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(registry.GetUnit(a->gameObject()), nullptr);
    ASSERT_EQ(enemy->taken.size(), 1u) << "the enemy next to the last charge is hurt once";
    EXPECT_FLOAT_EQ(enemy->taken[0], 50);
    EXPECT_TRUE(soldier->taken.empty()) << "the soldier is never hurt";
}

}  // namespace
}  // namespace enemies_test
