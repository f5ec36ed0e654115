// Line casts and overlaps against layer masks, and the component registration.
#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsFixture.h"
#include "engine/resources/ComponentRegistry.h"

namespace physics_test {
namespace {

// Along the x axis: a box on layer 8 at x 2, one on layer 9 at x 4, a trigger on layer 8 at x 6.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the builders below need an active scene.
        PhysicsTest::SetUp();
        near = Ground("near", {2, 0}, {1, 1}, 8);
        far = Ground("far", {4, 0}, {1, 1}, 9);
        // Spans x 5.5 to 6.5, leaving a gap of 1 after the far box, which ends at 4.5.
        zone = TriggerCircle("zone", {6, 0}, 0.5f, 8);
    }
    Collider2D* near = nullptr;
    Collider2D* far = nullptr;
    Collider2D* zone = nullptr;
    // Bit n of a mask stands for layer n, so these select layers 8 and 9 alone.
    static constexpr int kL8 = 1 << 8, kL9 = 1 << 9;
};

// Expected distances run to the face that the ray meets: near starts at 2 - 0.5 = 1.5, far at 4 -
// 0.5 = 3.5, and from x 8 going left the zone begins at 6.5, again 1.5 away. A reach of 1.4 stops
// 0.1 short of near, and a zero direction yields no hit.
TEST_F(QueryTest, RaycastFindsTheFirstHitInTheMask) {
    struct Case {
        Vector2 origin, direction;
        float distance;
        int mask;
        const char* expected;  // null: no hit
        float hitDistance;
    } cases[] = {
        {{0, 0}, {1, 0}, 100, Physics2D::kAllLayers, "near", 1.5f},
        {{0, 0}, {3, 0}, 100, kL9, "far", 3.5f},  // direction need not be unit length
        {{0, 0}, {1, 0}, 1.4f, Physics2D::kAllLayers, nullptr, 0},
        {{0, 0}, {1, 0}, 100, 1 << 3, nullptr, 0},
        {{8, 0}, {-1, 0}, 100, kL8, "zone", 1.5f},
        {{0, 0}, {0, 0}, 100, Physics2D::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4);
        // The fraction is measured against the full reach, so a hit at 1.5 of 100 gives 0.015.
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-5);
        EXPECT_NEAR(hit.point.x, c.origin.x + c.direction.Normalized().x * c.hitDistance, 1e-4);
        // The normal points back along the ray: -1 for a cast to the right, 1 for the cast from x
        // 8 to the left.
        EXPECT_NEAR(hit.normal.x, -c.direction.Normalized().x, 1e-4);
    }
}

TEST_F(QueryTest, LinecastsAndRaycastAllFillTheCallersBufferNearestFirst) {
    RaycastHit2D hits[4];
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::kAllLayers, hits, 4), 3);
    EXPECT_EQ(hits[0].collider.Get(), near);
    EXPECT_EQ(hits[1].collider.Get(), far);
    EXPECT_EQ(hits[2].collider.Get(), zone);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, kL8, hits, 4), 2);
    // A buffer of one caps the count and keeps the nearest hit, not just whichever is found first.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::kAllLayers, hits, 1), 1);
    EXPECT_EQ(hits[0].collider.Get(), near);
    // With a null buffer the result is 0, although the capacity passed is 4.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::kAllLayers, nullptr, 4), 0);

    Physics2D::SetQueriesHitTriggers(false);
    // The zone is the one trigger on the line, so two of the three hits remain.
    EXPECT_EQ(Physics2D::LinecastAll({0, 0}, {10, 0}, Physics2D::kAllLayers, hits, 4), 2);
    Physics2D::SetQueriesHitTriggers(true);

    EXPECT_EQ(Physics2D::Linecast({0, 0}, {3, 0}).collider.Get(), near);
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {1, 0}));
    // Near's face at 1.5 lies halfway along a line of length 3.
    EXPECT_NEAR(Physics2D::Linecast({0, 0}, {3, 0}).fraction, 0.5f, 1e-5);
}

TEST_F(QueryTest, CastStartingInsideAColliderHitsItUnlessSwitchedOff) {
    // The origin is the centre of the near box, so the hit is reported at distance 0. With the
    // switch off below, that box is passed over and the ray goes on to far.
    RaycastHit2D hit = Physics2D::Raycast({2, 0}, {1, 0}, 100, Physics2D::kAllLayers);
    EXPECT_EQ(hit.collider.Get(), near);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 100, Physics2D::kAllLayers).collider.Get(), far);
}

TEST_F(QueryTest, OverlapsFindCollidersInTheMask) {
    Collider2D* found[4] = {};
    // The point x 3 lies 0.5 from near's right face at 2.5 and 0.5 from far's left face at 3.5, so
    // radius 0.4 touches neither and 0.6 touches both.
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.6f, kL9), far);
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.6f, Physics2D::kAllLayers, found, 4), 2);
    EXPECT_EQ(found[0], near);
    EXPECT_EQ(found[1], far);
    // The circle covers all three colliders, but the result is capped by the room for two.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({4, 0}, 10, found, 2, Physics2D::kAllLayers), 2);
    // Reaches from x 4 to 6 and so touches far as well as the zone; the mask leaves just the zone.
    EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 1.0f, kL8, found, 4), 1);
    EXPECT_EQ(found[0], zone);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 0.1f), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f, 0.4f}), far);
    // The box is 1.2 wide and spans x 2.4 to 3.6, touching both boxes. Turned by 90 degrees in the
    // next check it spans 2.9 to 3.1 and fits in the gap.
    EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {1.2f, 0.2f}, 0), near);
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {1.2f, 0.2f}, 90, Physics2D::kAllLayers, found, 4), 0);
}

TEST_F(QueryTest, QueriesSeeShapeChangesAtOnceAndMovedObjectsAfterASync) {
    auto* box = static_cast<BoxCollider2D*>(near);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), nullptr);
    // Height 4 reaches y 2, so the point at 1.5 that was outside is now inside. No sync is called
    // in between, unlike for the move below.
    box->SetSize({1, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), near);
    near->gameObject()->transform().SetPosition({-10, 0});
    // Carries the new position to the physics world; the queries after it depend on this call.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 1.5f}), near);
    near->gameObject()->SetActive(false);
    // Deactivating the object takes its collider out of queries without another sync.
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 1.5f}), nullptr);
}

TEST_F(QueryTest, ScaleAndFlipShapeTheFixture) {
    GameObject* unit = Object("unit", {0, 10});
    auto* probe = unit->AddComponent<BoxCollider2D>();
    probe->SetOffset({2, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), probe);
    unit->transform().SetLocalFlip(true);  // facing left mirrors the offset
    unit->transform().SetLocalScale({2, 2});
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), nullptr);
    // The flip turns the offset of 2 into -2 and the scale doubles it to -4. The box of side 1
    // becomes 2 high, covering y 9 to 11, so 10.9 is inside.
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 10.9f}), probe);
}

TEST_F(PhysicsTest, RegisteredTypesReadTheirAuthoredFields) {
    for (const char* name : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D"})
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
    auto rb = ComponentRegistry::Create("Rigidbody2D");
    // Fields are read while the component belongs to no object yet, so Configure must work without
    // one.
    rb->Configure(Json::parse(R"({"bodyType": "Kinematic", "gravityScale": 0, "mass": 3, "angularDrag": 0.5,
        "linearDrag": 0.25, "constraints": ["FreezeRotation"], "simulated": false})"));
    auto* body = dynamic_cast<Rigidbody2D*>(rb.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.5f);
    // The authored key is "linearDrag", while the getter is drag().
    EXPECT_FLOAT_EQ(body->drag(), 0.25f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_FALSE(body->simulated());

    auto box = ComponentRegistry::Create("BoxCollider2D");
    // Vectors are accepted in both forms: size as an array, offset as an object with x and y.
    // Friction and bounciness come from the nested material.
    box->Configure(Json::parse(R"({"size": [2, 3], "offset": {"x": 1, "y": -1}, "isTrigger": true,
        "density": 2, "sharedMaterial": {"friction": 0.1, "bounciness": 0.6}})"));
    auto* b = dynamic_cast<BoxCollider2D*>(box.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), (Vector2{2, 3}));
    EXPECT_EQ(b->offset(), (Vector2{1, -1}));
    EXPECT_TRUE(b->isTrigger());
    EXPECT_FLOAT_EQ(b->density(), 2.0f);
    EXPECT_FLOAT_EQ(b->friction(), 0.1f);
    EXPECT_FLOAT_EQ(b->bounciness(), 0.6f);

    auto circle = ComponentRegistry::Create("CircleCollider2D");
    circle->Configure(Json::parse(R"({"radius": 0.25})"));
    GameObject* g = Object("coin", {0, 0});
    // Ownership moves to the object here. The radius read before attaching must shape the fixture
    // afterwards: 0.2 is inside 0.25 and 0.3 is not.
    auto* c = static_cast<CircleCollider2D*>(g->AttachComponent(std::move(circle)));
    EXPECT_FLOAT_EQ(c->radius(), 0.25f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.2f}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.3f}), nullptr);
}

}  // namespace
}  // namespace physics_test
