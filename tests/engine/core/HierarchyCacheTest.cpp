// What objects keep instead of walking their tree: whether they are active in the hierarchy,
// which components start, and world transforms. Each case changes a small tree after every
// kept value has been read, then every object is checked against values worked out afresh
// from the local ones, so a value kept too long shows.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Recomputes activity, world transform and depth by walking parent links, and compares them with
// what the engine reports for each object in the fixture's list. A counting component on each
// object shows, one frame later, which ones the update pass really reached. The table-driven tests
// rebuild the tree for each case, read everything, apply one change and check at once, before any
// frame can refresh a value. The remaining tests cover adoption of a detached tree, changes made
// in the middle of a pass, the single Start and the order of updates.
class Counter : public engine::Component {
public:
    int starts = 0;
    int updates = 0;
    // Runs inside the update pass, after the count has gone up, so a test can change the tree
    // while other components still wait for their turn.
    std::function<void()> onUpdate;
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

// The world map of `g` from the local values of its chain, child first.
engine::Affine2 FreshWorld(const GameObject* g) {
    engine::Affine2 m;
    for (const GameObject* o = g; o != nullptr; o = o->parent()) {
        const engine::Transform& t = o->transform();
        float r = t.localRotation() * engine::kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        Vector2 s = t.localScale();
        // Scale applies before rotation: (a, b) is the x axis turned and stretched by s.x, (c, d)
        // the y axis by s.y. At 30 degrees and scale 1 this gives (0.866, 0.5) and (-0.5, 0.866).
        engine::Affine2 local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.localPosition().x, t.localPosition().y};
        // Negating a and c mirrors the x result after the rotation but leaves the translation
        // alone, so a flipped object stays where it is.
        if (t.localFlip()) {
            local.a = -local.a;
            local.c = -local.c;
        }
        // The parent's map goes on the left because it applies last. The leaf's (0.5, 1) turns by
        // 30 degrees to (-0.067, 1.116), moves by (3, 0) and then by (1, 2), and ends at (3.933,
        // 3.116).
        m = local * m;
    }
    return m;
}

bool FreshActive(const GameObject* g) {
    // Outside a scene, or once destroyed, an object counts as inactive whatever its own flags say;
    // the walk below would call a detached template active.
    if (g->scene() == nullptr || !g->IsAlive()) return false;
    for (const GameObject* o = g; o != nullptr; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

float FreshZ(const GameObject* g) {
    float z = 0;
    // Depths simply add up along the chain; scale, rotation and flip have no part in them.
    for (const GameObject* o = g; o != nullptr; o = o->parent()) z += o->transform().localZ();
    return z;
}

class HierarchyCacheTest : public EngineTest {
public:  // the cases' changes reach the tree through the fixture
    // root (1, 2) > mid (3, 0; 30 degrees) > leaf (0.5, 1; scale 2 x 1), and a second root "other".
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    // The objects that get read and checked. These are plain pointers, so a case that destroys
    // objects has to take them out, and an object added here needs a Counter.
    std::vector<GameObject*> all;
    void SetUp() override {
        EngineTest::SetUp();
        root = Make("root");
        mid = Make("mid", root);
        leaf = Make("leaf", mid);
        other = Make("other");
        root->transform().SetLocalPosition({1, 2});
        mid->transform().SetLocalPosition({3, 0});
        mid->transform().SetLocalRotation(30);
        leaf->transform().SetLocalPosition({0.5f, 1});
        leaf->transform().SetLocalScale({2, 1});
        other->transform().SetLocalPosition({-4, 1});
        all = {root, mid, leaf, other};
        // Adding the counters in this order makes root's the first to update, which the test of
        // changes during a pass relies on.
        for (GameObject* g : all) g->AddComponent<Counter>();
    }
    static Counter* CounterOf(GameObject* g) { return g->GetComponent<Counter>(); }

    // Reads every kept value, so the next change has something to make out of date.
    void ReadAll() {
        for (GameObject* g : all) {
            (void)g->activeInHierarchy();
            (void)g->transform().position();
            (void)g->transform().z();
        }
    }
    void ExpectFresh() {
        for (GameObject* g : all) {
            SCOPED_TRACE(g->name());
            EXPECT_EQ(g->activeInHierarchy(), FreshActive(g));
            Counter* c = CounterOf(g);
            // Being enabled and being active are separate conditions, and the component must
            // answer for both.
            EXPECT_EQ(c->isActiveAndEnabled(), FreshActive(g) && c->enabled());
            const engine::Affine2 want = FreshWorld(g);
            const engine::Transform& t = g->transform();
            EXPECT_NEAR(t.position().x, want.tx, 1e-4);
            EXPECT_NEAR(t.position().y, want.ty, 1e-4);
            // Only the direction is compared: the leaf's scale of 2 stretches its x axis, so the
            // vector needs normalizing first.
            Vector2 right = want.ApplyVector({1, 0}).Normalized();
            EXPECT_NEAR(t.right().x, right.x, 1e-5);
            EXPECT_NEAR(t.right().y, right.y, 1e-5);
            // A negative determinant means an odd number of mirrors in the chain, whether from a
            // flip or from a negative scale; two of them cancel out.
            EXPECT_EQ(t.flipped(), want.Determinant() < 0);
            EXPECT_FLOAT_EQ(t.z(), FreshZ(g));
            // A point off both axes with unlike coordinates brings every matrix entry into play,
            // where the position checks above test only the translation.
            Vector2 probe{0.25f, -2};
            EXPECT_NEAR(t.TransformPoint(probe).x, want.Apply(probe).x, 1e-4);
            EXPECT_NEAR(t.TransformPoint(probe).y, want.Apply(probe).y, 1e-4);
        }
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(HierarchyCacheTest&)> change;
};

TEST_F(HierarchyCacheTest, KeptValuesFollowEveryChangeToTheTree) {
    using T = HierarchyCacheTest;
    const ChangeCase cases[] = {
        {"grandparent deactivated", [](T& w) { w.root->SetActive(false); }},
        {"grandparent off and on again",
         [](T& w) {
             w.root->SetActive(false);
             // Reading between the two changes makes the engine keep the inactive state, so
             // switching back on has something stale to overturn.
             w.ReadAll();
             w.root->SetActive(true);
         }},
        {"parent off, then grandparent off and on: the leaf stays off",
         [](T& w) {
             // This clears mid's own flag, which root's return must not set again.
             w.mid->SetActive(false);
             w.root->SetActive(false);
             w.ReadAll();
             w.root->SetActive(true);
         }},
        {"reparented under an inactive parent",
         [](T& w) {
             w.other->SetActive(false);
             w.ReadAll();
             w.leaf->SetParent(w.other);
         }},
        {"reparented out from under an inactive parent",
         [](T& w) {
             w.mid->SetActive(false);
             w.ReadAll();
             // Passing false keeps the local values instead of the world place: local (0.5, 1)
             // under other at (-4, 1) lands at (-3.5, 2).
             w.leaf->SetParent(w.other, false);
         }},
        {"reparented to the root, keeping its world place", [](T& w) { w.leaf->SetParent(nullptr); }},
        {"reparented to the root from under an inactive parent, at its local place",
         [](T& w) {
             w.mid->SetActive(false);
             w.ReadAll();
             w.leaf->SetParent(nullptr, false);
         }},
        {"a subtree moved under a rotated, flipped root",
         [](T& w) {
             w.other->transform().SetLocalRotation(-60);
             w.other->transform().SetLocalFlip(true);
             w.ReadAll();
             // Only mid gets a new parent, yet the leaf's world values must follow. Mid's (3, 0),
             // turned by -60 degrees and mirrored, becomes (-1.5, -2.6), which puts it at about
             // (-5.5, -1.6).
             w.mid->SetParent(w.other, false);
         }},
        {"component disabled", [](T& w) { CounterOf(w.leaf)->SetEnabled(false); }},
        {"component disabled and enabled under an inactive parent",
         [](T& w) {
             CounterOf(w.leaf)->SetEnabled(false);
             w.mid->SetActive(false);
             w.ReadAll();
             // The component is enabled again but must still report inactive, because mid is off.
             CounterOf(w.leaf)->SetEnabled(true);
         }},
        {"child moved after its parent rotated and flipped",
         [](T& w) {
             w.mid->transform().SetLocalRotation(90);
             w.mid->transform().SetLocalFlip(true);
             w.ReadAll();
             // A quarter turn and a flip together swap x and y, so (2, -1) becomes (-1, 2); adding
             // (3, 0) and (1, 2) puts the leaf at (3, 4).
             w.leaf->transform().SetLocalPosition({2, -1});
         }},
        {"grandparent flipped after the child moved",
         [](T& w) {
             w.leaf->transform().SetLocalPosition({-1, 3});
             w.ReadAll();
             w.root->transform().SetLocalFlip(true);
         }},
        {"grandparent scaled and rotated",
         [](T& w) {
             // The negative x scale mirrors the whole chain without any flip being set.
             w.root->transform().SetLocalScale({-1, 2});
             w.root->transform().SetLocalRotation(135);
         }},
        {"parent turned twice, only the child read in between",
         [](T& w) {
             w.mid->transform().SetLocalRotation(50);
             (void)w.leaf->transform().position();
             // The read before this brought the leaf up to date, so the second turn has to mark it
             // stale again, although nobody asked mid itself for a value.
             w.mid->transform().SetLocalRotation(70);
         }},
        {"depth changed in the middle of the chain", [](T& w) { w.mid->transform().SetLocalZ(3); }},
        {"world position and rotation set under a rotated parent",
         [](T& w) {
             w.leaf->transform().SetPosition({5, 5});
             // Under mid's 30 degrees a world rotation of 10 amounts to a local one of -20; the
             // recomputation sees only such local values.
             w.leaf->transform().SetRotation(10);
         }},
        {"the same value set again",
         [](T& w) {
             // Both values equal those from SetUp, so nothing may change.
             w.mid->transform().SetLocalRotation(30);
             w.mid->transform().SetLocalPosition({3, 0});
         }},
        {"middle object destroyed at once",
         [](T& w) {
             engine::DestroyImmediate(w.mid);
             // The leaf goes with its parent, so both pointers leave the list before anything
             // reads them.
             w.all = {w.root, w.other};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so tearing down first keeps the calls in pairs
        // and gives each case an untouched tree.
        TearDown();
        SetUp();
        // One frame lets each counter start and update once, so the counts below measure the
        // change and not the first start.
        Frames(1);
        ReadAll();
        c.change(*this);
        // No frame has run since the change: kept values must be right immediately.
        ExpectFresh();
        std::vector<int> before;
        for (GameObject* g : all) before.push_back(CounterOf(g)->updates);
        Frames(1);
        for (size_t i = 0; i < all.size(); ++i) {
            Counter* counter = CounterOf(all[i]);
            EXPECT_EQ(counter->updates - before[i], counter->isActiveAndEnabled() ? 1 : 0) << all[i]->name();
            // A counter that has already started must not start again after its object comes back.
            EXPECT_EQ(counter->starts, counter->updates > 0 ? 1 : 0) << all[i]->name();
        }
    }
}

// A world version that holds promises the world matrix read before: it must move with every
// change that reaches an object, and stay for every object no change reaches.
TEST_F(HierarchyCacheTest, TheWorldVersionMovesExactlyForTheObjectsAChangeReaches) {
    using T = HierarchyCacheTest;
    struct VersionCase {
        const char* name;
        std::function<void(T&)> change;
        std::vector<std::string> moved;  // the objects whose version changes
    };
    // Depth counts as part of the world version too, although it never enters the matrix.
    const VersionCase cases[] = {
        {"leaf moved",
         [](T& w) {
             w.leaf->transform().SetLocalPosition({9, 9});
         },
         {"leaf"}},
        {"parent turned", [](T& w) { w.mid->transform().SetLocalRotation(45); }, {"mid", "leaf"}},
        {"grandparent flipped", [](T& w) { w.root->transform().SetLocalFlip(true); }, {"root", "mid", "leaf"}},
        {"parent's depth changed", [](T& w) { w.mid->transform().SetLocalZ(2); }, {"mid", "leaf"}},
        {"leaf reparented keeping its local values", [](T& w) { w.leaf->SetParent(w.other, false); }, {"leaf"}},
        {"subtree reparented keeping its world place", [](T& w) { w.mid->SetParent(w.other); }, {"mid", "leaf"}},
        {"parent moved and moved back, only the leaf read in between",
         [](T& w) {
             w.mid->transform().SetLocalPosition({7, 7});
             (void)w.leaf->transform().position();
             // The values end where they began, but the leaf was read at the other place in
             // between, so its version must not look unchanged.
             w.mid->transform().SetLocalPosition({3, 0});
         },
         {"mid", "leaf"}},
        {"parent moved and moved back unread",
         [](T& w) {
             w.mid->transform().SetLocalPosition({7, 7});
             // Setting a different value moves the version even if nobody reads before it is set
             // back; the net result is not compared.
             w.mid->transform().SetLocalPosition({3, 0});
         },
         {"mid", "leaf"}},
        {"the same values set again",
         [](T& w) {
             w.mid->transform().SetLocalRotation(30);
             // Equal to the values from SetUp, so neither setter may touch a version.
             w.leaf->transform().SetLocalScale({2, 1});
         },
         {}},
        {"everything read again", [](T& w) { w.ReadAll(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ReadAll();
        std::vector<uint32_t> before;
        for (GameObject* g : all) before.push_back(g->transform().worldVersion());
        c.change(*this);
        std::vector<std::string> moved;
        for (size_t i = 0; i < all.size(); ++i) {
            const engine::Transform& t = all[i]->transform();
            uint32_t now = t.worldVersion();
            if (now != before[i]) moved.push_back(all[i]->name());
            // Reading must not count as a change, or a holder could never find its version still
            // current.
            EXPECT_EQ(t.worldVersion(), now) << all[i]->name() << ": reading it again changed it";
        }
        // Names are gathered in the order of the object list, so each case has to list them as
        // root, mid, leaf, other.
        EXPECT_EQ(moved, c.moved);
    }
}

TEST_F(HierarchyCacheTest, ATreeBuiltOutsideAnySceneWakesWhenAdoptedUnderAnActiveParent) {
    for (bool parentActive : {true, false}) {
        SCOPED_TRACE(parentActive ? "active parent" : "inactive parent");
        TearDown();
        SetUp();
        mid->SetActive(parentActive);
        // The unique pointer owns the tree while no scene does.
        auto tree = std::make_unique<GameObject>("template");
        tree->transform().SetLocalPosition({2, 0});
        Counter* c = tree->AddComponent<Counter>();
        EXPECT_FALSE(tree->activeInHierarchy());
        EXPECT_FALSE(c->isActiveAndEnabled());
        EXPECT_FLOAT_EQ(tree->transform().position().x, 2) << "outside a scene its world place is its own";
        // A frame of the running scene must not start a component that sits outside it.
        Frames(1);
        EXPECT_EQ(c->starts, 0);
        // Ownership passes to the scene and leaves the unique pointer empty. The object itself
        // moves in rather than a copy, so the counter pointer taken earlier stays good.
        GameObject* placed = scene().Adopt(std::move(tree), mid);
        EXPECT_EQ(placed->activeInHierarchy(), parentActive);
        // Now it is checked like the rest: local (2, 0) under mid comes to about (5.73, 3) in the
        // world.
        all.push_back(placed);
        ExpectFresh();
        Frames(1);
        EXPECT_EQ(c->starts, parentActive ? 1 : 0);
        EXPECT_EQ(c->updates, parentActive ? 1 : 0);
    }
}

TEST_F(HierarchyCacheTest, ChangesMadeDuringAPassAreSeenByTheRestOfIt) {
    // The first counter (root's) runs first: what it does reaches the later ones in the same pass.
    Frames(1);
    GameObject* late = Make("late");
    // Created last, so its turn comes after those of root and the leaf.
    Counter* lateCounter = late->AddComponent<Counter>();
    Frames(1);
    int leafBefore = CounterOf(leaf)->updates, lateBefore = lateCounter->updates;
    // The handle turns false once the object is destroyed, where the plain pointer would dangle.
    engine::Handle<GameObject> gone(late);
    CounterOf(root)->onUpdate = [&] {
        mid->SetActive(false);  // the leaf's grandparent from its point of view goes away
        engine::Destroy(late);  // destruction waits for the end of the frame
        CounterOf(root)->onUpdate = nullptr;
    };
    // Turns any count from 0 up into a negative number, here 1 into -2, so the sign alone tells
    // whether it ran.
    lateCounter->onUpdate = [&] { lateBefore = -1 - lateBefore; };  // marks that it ran
    Frames(1);
    EXPECT_EQ(CounterOf(leaf)->updates, leafBefore) << "deactivated before its turn";
    EXPECT_LT(lateBefore, 0) << "destroyed only at the end of the frame, so it still ran";
    EXPECT_FALSE(gone);
    ExpectFresh();
}

TEST_F(HierarchyCacheTest, StartRunsOnceWhenAComponentIsFirstActiveAndEnabled) {
    other->SetActive(false);
    Counter* disabled = Make("disabled")->AddComponent<Counter>();
    disabled->SetEnabled(false);
    Counter* doomed = Make("doomed")->AddComponent<Counter>();
    // Destroyed before its first frame, while its Start is still due; the components that wait
    // beside it must not lose theirs.
    engine::DestroyImmediate(doomed->gameObject());
    Frames(3);
    EXPECT_EQ(CounterOf(root)->starts, 1);
    EXPECT_EQ(CounterOf(other)->starts, 0);
    EXPECT_EQ(disabled->starts, 0);

    other->SetActive(true);
    disabled->SetEnabled(true);
    Counter* fresh = Make("fresh")->AddComponent<Counter>();  // made after one was removed unstarted
    Frames(1);
    for (Counter* c : {CounterOf(root), CounterOf(other), disabled, fresh}) {
        EXPECT_EQ(c->starts, 1) << c->gameObject()->name();
        // Root has run the three earlier frames and this one, which makes 4; the others became
        // active and enabled only now.
        EXPECT_EQ(c->updates, c == CounterOf(root) ? 4 : 1) << c->gameObject()->name();
    }
    // Off and on between two frames leaves it active again, and the next frame must treat it as
    // already started.
    other->SetActive(false);
    other->SetActive(true);
    Frames(1);
    EXPECT_EQ(CounterOf(other)->starts, 1) << "Start is once in a component's life";
}

TEST_F(HierarchyCacheTest, EachUpdateRunsOncePerFrameInCreationOrderWhileOthersComeAndGo) {
    // Components without an Update of their own mixed with ones that have one; some of both
    // destroyed each frame and new ones made, so the passes' lists shrink and are compacted.
    struct Ticker : engine::Component {
        int id = 0;
        std::vector<int>* log = nullptr;
        void Update() override { log->push_back(id); }
    };
    struct Quiet : engine::Component {};
    std::vector<int> log;
    std::vector<Ticker*> tickers;
    int next = 0;
    // Ids rise in creation order, and each ticker sits between two components that have no Update,
    // so the passes' lists hold gaps around it.
    auto make = [&](int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* g = Make("g" + std::to_string(next));
            g->AddComponent<Quiet>();
            auto* t = g->AddComponent<Ticker>();
            t->id = next++;
            t->log = &log;
            tickers.push_back(t);
            g->AddComponent<Quiet>();
        }
    };
    make(60);
    Frames(1);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Destroy every third ticker's object (deferred), then make a few more.
        std::vector<Ticker*> kept;
        for (size_t i = 0; i < tickers.size(); ++i) {
            // The index is the place in the current list, not the id, and the round shifts which
            // third goes: the first round drops places 0, 3, 6 and so on, 20 of 60, leaving 40
            // before 7 new ones join.
            if (i % 3 == static_cast<size_t>(round % 3))
                engine::Destroy(tickers[i]->gameObject());
            else
                kept.push_back(tickers[i]);
        }
        Frames(1);  // destruction at the end of this frame
        // The destroyed tickers are gone after that frame, so their pointers are dropped before
        // the list is used again.
        tickers = kept;
        make(7);
        // The doomed tickers still ran in the frame that ended with their destruction, so its
        // entries must not mix with those of the frame being checked.
        log.clear();
        Frames(1);  // the new ones start and update with the rest
        // Survivors keep their relative order and new ones come last, so the list itself gives the
        // expected order; a skipped, doubled or misplaced update makes the logs differ.
        std::vector<int> want;
        for (Ticker* t : tickers) want.push_back(t->id);
        EXPECT_EQ(log, want);
    }
}

}  // namespace
