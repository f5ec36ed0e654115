// A step reads a body's or collider's transform again only when its world version or hierarchy
// changed. Each case lets the bodies fall asleep, changes something by code the way the game
// does, and checks that the world followed: the shape is found at the new place and not at the old one, and the
// reports name what was really touched.
#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAreArray;

class MovedByCodeTest : public PhysicsTest, public ::testing::WithParamInterface<int> {
public:
    struct Case {
        const char* name;
        void (*build)(MovedByCodeTest&);
        void (*act)(MovedByCodeTest&);
        const char* found;  // the object whose collider must be at `now` and not at `before` ("" : none)
        Vector2 now, before;
        std::vector<std::string> reports;  // heard after the change
    };
    static const std::vector<Case>& Cases();

    static GameObject* Find(const char* name) { return scene().Find(name); }
    static Rigidbody2D* RestingBox(const char* name, Vector2 pos, int layer = 0) {
        Rigidbody2D* rb = DynamicBox(name, pos, {1, 1}, layer);
        rb->SetFreezeRotation(true);
        return rb;
    }
    static void Floor() { Ground("floor", {0, -0.5f}, {40, 1}); }

    // The cases.
    static void SleeperBuild(MovedByCodeTest&) {
        Floor();
        RestingBox("box", {0, 0.5f});
    }
    static void SleeperTeleported(MovedByCodeTest&) { Find("box")->transform().SetPosition({5, 0.5f}); }

    static void StaticBuild(MovedByCodeTest&) { Ground("crate", {0, 3}, {1, 1}); }
    static void StaticDisabledMovedEnabled(MovedByCodeTest&) {
        auto* c = Find("crate")->GetComponent<BoxCollider2D>();
        c->SetEnabled(false);
        Frames(1);
        c->transform().SetPosition({4, 3});
        c->SetEnabled(true);
    }

    static void ReparentBuild(MovedByCodeTest& t) {
        SleeperBuild(t);
        Object("cart", {10, 0});
    }
    // Its own values stay; the new parent carries it 10 units to the right.
    static void ReparentedKeepingLocalValues(MovedByCodeTest&) { Find("box")->SetParent(Find("cart"), false); }

    static void CarriedBuild(MovedByCodeTest&) {
        Floor();
        GameObject* cart = Object("cart", {0, 0});
        RestingBox("box", {0, 0.5f})->gameObject()->SetParent(cart);
    }
    // Game code reads the box between two moves of its parent: the step still sees the second.
    static void CarrierMovedTwiceReadBetween(MovedByCodeTest&) {
        Find("cart")->transform().SetPosition({3, 0});
        (void)Find("cart")->children().front()->transform().position();
        Find("cart")->transform().SetPosition({5, 0});
    }

    static void ChildBuild(MovedByCodeTest&) {
        GameObject* post = Object("post", {0, 3});
        Object("sign", {0, 4}, 0, post)->AddComponent<BoxCollider2D>();
    }
    static void ParentMoved(MovedByCodeTest&) { Find("post")->transform().SetPosition({-6, 3}); }

    static void OffsetBoxBuild(MovedByCodeTest&) {
        Floor();
        GameObject* g = Object("unit", {0, 0.5f});
        g->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        g->AddComponent<BoxCollider2D>()->SetOffset({1, 0});
    }
    // Wider to the right: its shape grows on the body, whose pose stays as it was.
    static void Scaled(MovedByCodeTest&) { Find("unit")->transform().SetLocalScale({2, 1}); }

    static void LayerBuild(MovedByCodeTest& t) {
        Floor();
        t.Record(RestingBox("box", {0, 0.5f})->gameObject());
        Physics2D::IgnoreLayerCollision(9, 0);
    }
    static void LayerChanged(MovedByCodeTest&) { Find("box")->SetLayer(9); }

    static void ShotBuild(MovedByCodeTest& t) {
        Floor();
        t.Record(RestingBox("a", {0, 0.5f})->gameObject());
        t.Record(RestingBox("b", {6, 0.5f})->gameObject());
        GameObject* shot = Object("shot", {0, 0.5f});
        shot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = shot->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetIsTrigger(true);
    }
    // Back to the pool, out again somewhere else.
    static void ShotReused(MovedByCodeTest&) {
        GameObject* shot = Find("shot");
        shot->SetActive(false);
        shot->transform().SetPosition({6, 0.5f});
        shot->SetActive(true);
    }
};

const std::vector<MovedByCodeTest::Case>& MovedByCodeTest::Cases() {
    static const std::vector<Case> cases = {
        {"SleepingBodyTeleported", SleeperBuild, SleeperTeleported, "box", {5, 0.5f}, {0, 0.5f}, {}},
        {"StaticColliderDisabledMovedAndEnabled", StaticBuild, StaticDisabledMovedEnabled, "crate", {4, 3}, {0, 3}, {}},
        {"SleepingBodyReparented", ReparentBuild, ReparentedKeepingLocalValues, "box", {10, 0.5f}, {0, 0.5f}, {}},
        {"SleepingBodyCarriedByAParentMovedTwice",
         CarriedBuild,
         CarrierMovedTwiceReadBetween,
         "box",
         {5, 0.5f},
         {0, 0.5f},
         {}},
        {"StaticChildOfAMovedParent", ChildBuild, ParentMoved, "sign", {-6, 4}, {0, 4}, {}},
        {"SleepingBodyScaled", OffsetBoxBuild, Scaled, "unit", {2.8f, 0.5f}, {0.7f, 0.5f}, {}},
        {"SleepingBodyChangesLayer", LayerBuild, LayerChanged, "", {}, {}, {"box cexit floor"}},
        {"PooledShotReusedElsewhere", ShotBuild, ShotReused, "", {}, {}, {"a texit shot", "b tenter shot"}},
    };
    return cases;
}

TEST_P(MovedByCodeTest, TheWorldFollowsWhatCodeChanged) {
    const Case& c = Cases()[static_cast<size_t>(GetParam())];
    c.build(*this);
    Frames(90);  // long enough for resting bodies to fall asleep
    for (auto* rb : scene().FindObjectsOfType<Rigidbody2D>()) {
        if (rb->bodyType() != RigidbodyType2D::Dynamic) continue;
        ASSERT_TRUE(rb->IsSleeping()) << rb->gameObject()->name();
    }
    log.clear();
    c.act(*this);
    Frames(2);  // at least one physics step
    if (*c.found != '\0') {
        Collider2D* at = Physics2D::OverlapPoint(c.now);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->gameObject()->name(), c.found);
        Collider2D* left = Physics2D::OverlapPoint(c.before);
        EXPECT_TRUE(left == nullptr || left->gameObject()->name() != c.found) << "still at the old place";
    }
    EXPECT_THAT(log, ElementsAreArray(c.reports));
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedByCodeTest, ::testing::Range(0, static_cast<int>(MovedByCodeTest::Cases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(MovedByCodeTest::Cases()[static_cast<size_t>(info.param)].name);
                         });

}  // namespace
}  // namespace physics_test
