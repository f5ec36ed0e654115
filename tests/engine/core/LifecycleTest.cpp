// Component hooks, activation, deferred destruction, handles and scenes.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"

namespace {

// Probe components append "id.hook" entries to the vector behind g_log, so a test can compare the
// order of hook calls, while updates and fixed updates are only counted. The fixture lends its own
// log vector to g_log for the length of one test. Each test builds objects with Make, moves time
// on with Frames, then reads the log, the counters, a handle or the active scene. Some changes act
// at once and others wait for the end of a frame, so expectations often stand on both sides of a
// Frames call.
std::vector<std::string>* g_log = nullptr;

class Probe : public engine::Component {
public:
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    // Id "a" and "Awake" give "a.Awake"; with no log lent, the call is silently dropped.
    void Say(const char* what) {
        if (g_log) g_log->push_back(id + "." + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    // Counted, not logged, so log.back() still names the latest lifecycle hook after many frames.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    // The base teardown goes first, so hooks it may trigger still find a live log; the pointer is
    // cleared before the fixture's vector dies.
    void TearDown() override {
        EngineTest::TearDown();
        g_log = nullptr;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAndDestructionWaitsForFrameEnd) {
    auto* g = Make("a");
    auto* p = g->AddComponent<Probe>("a");
    // Both hooks run inside AddComponent; Start waits for the first frame, which also gives the
    // first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(log.back(), "a.Start");
    EXPECT_EQ(p->updates, 1);

    // Once the object is gone p dangles, so the checks after the second frame use the handle and
    // the log.
    engine::Handle<Probe> h(p);
    engine::Destroy(g);
    EXPECT_TRUE(h) << "destruction is deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(log[log.size() - 2], "a.OnDisable");
    EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndSkipsUpdates) {
    auto* parent = Make("parent");
    parent->SetActive(false);
    // The child is never deactivated itself: its parent's state alone holds back the hooks.
    auto* child = Make("child", parent);
    auto* p = child->AddComponent<Probe>("c");
    EXPECT_TRUE(log.empty()) << "no Awake while the hierarchy is inactive";
    Frames(2);
    EXPECT_EQ(p->updates, 0);
    parent->SetActive(true);
    // The exact match also shows that activation does not call Start at once.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(p->updates, 1);
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsObjectActive) {
    auto* g = Make("a");
    auto* p = g->AddComponent<Probe>("a");
    Frames(1);
    p->SetEnabled(false);
    Frames(3);
    // One update from the first frame, none from the three disabled ones.
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(log.back(), "a.OnDisable");
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p->updates, 2);
}

TEST_F(LifecycleTest, FixedUpdateFollowsScaledTimeInPhysicsSteps) {
    auto* p = Make("a")->AddComponent<Probe>();
    Frames(60);  // one second at 60 fps -> 50 physics steps of 0.02 s
    // Summed frame times can fall just short of or past a step boundary, hence the tolerance of
    // one step.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    engine::Time::SetTimeScale(0);
    int before = p->fixedUpdates;
    Frames(30);
    EXPECT_EQ(p->fixedUpdates, before) << "no physics steps while paused";
    // Zero and negative steps are refused and leave the 0.02 in force.
    EXPECT_FALSE(engine::Time::SetFixedDeltaTime(0));
    EXPECT_FALSE(engine::Time::SetFixedDeltaTime(-0.02f));
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LifecycleTest, HandlesGoStaleOnDestroyAndOnRenew) {
    auto* g = Make("pooled");
    engine::Handle<engine::GameObject> before(g);
    // LifeRef follows the object's life, a Handle only its current use, so renewing ends the
    // handle alone.
    engine::LifeRef life(g);
    g->RenewHandles();  // taken from a pool again
    EXPECT_FALSE(before) << "a reference from the previous use reads as gone";
    EXPECT_TRUE(life.Alive()) << "the object itself is still there";
    engine::Handle<engine::GameObject> after(g);
    EXPECT_EQ(after.Get(), g);
    engine::DestroyImmediate(g);
    EXPECT_FALSE(after);
    EXPECT_FALSE(life.Alive());
    // A new object reusing the slot must not satisfy the old handles.
    auto* other = Make("other");
    EXPECT_FALSE(after);
    EXPECT_FALSE(before);
    EXPECT_NE(engine::Handle<engine::GameObject>(other), after);
}

TEST_F(LifecycleTest, TransformFlipMirrorsChildrenAndKeepsWorldOnReparent) {
    auto* unit = Make("unit");
    auto* muzzle = Make("muzzle", unit);
    muzzle->transform().SetLocalPosition({1, 0.5f});
    unit->transform().SetPosition({10, 0});
    EXPECT_FLOAT_EQ(muzzle->transform().position().x, 11);
    unit->transform().SetLocalFlip(true);
    // The flip mirrors the child's local x: 10 + 1 becomes 10 - 1, while y stays 0.5.
    EXPECT_FLOAT_EQ(muzzle->transform().position().x, 9);
    EXPECT_FLOAT_EQ(muzzle->transform().position().y, 0.5f);
    EXPECT_NEAR(muzzle->transform().right().x, -1, 1e-6);
    // Detaching must keep the world x of 9, although the parent's offset and flip no longer apply.
    muzzle->SetParent(nullptr);
    EXPECT_FLOAT_EQ(muzzle->transform().position().x, 9);
    muzzle->transform().SetRotation(90);
    EXPECT_NEAR(muzzle->transform().rotation(), 90, 1e-4);
}

TEST_F(LifecycleTest, SceneChangeKeepsPersistentObjects) {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene& s) { s.CreateGameObject("MenuRoot"); });
    engine::SceneManager::RegisterScene("GamePlay", [](engine::Scene& s) { s.CreateGameObject("Level"); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    auto* tracker = Make("Tracker");
    auto* probe = tracker->AddComponent<Probe>("t");
    // Marked before the swap, since Tracker was created in Menu and would otherwise go with it.
    engine::SceneManager::DontDestroyOnLoad(tracker);
    engine::Handle<engine::GameObject> menuRoot(scene().Find("MenuRoot"));
    ASSERT_TRUE(menuRoot);

    // Unlike LoadSceneNow, this only requests the change; the next frame carries it out.
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlay"));
    EXPECT_TRUE(menuRoot) << "the swap happens at the end of the frame";
    Frames(1);
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(scene().name(), "GamePlay");
    EXPECT_NE(scene().Find("Level"), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("Tracker"), tracker);
    // The baseline is taken after the swap, so the two further updates belong to the new scene.
    int u = probe->updates;
    Frames(2);
    EXPECT_EQ(probe->updates, u + 2) << "persistent objects keep running";

    engine::LogCapture capture;
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Nowhere"));
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationAndReportsProgress) {
    engine::SceneManager::RegisterScene("GamePlay", [](engine::Scene& s) { s.CreateGameObject("Level"); });
    auto op = engine::SceneManager::LoadSceneAsync("GamePlay", 3);
    ASSERT_TRUE(op);
    // Cleared before the first frame, so the load cannot activate during the loop.
    op->allowSceneActivation = false;
    // Starts below any valid progress, so the first comparison passes.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    // A held load stops at 0.9; the last tenth comes only with activation.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(scene().name(), "GamePlay");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scene().name(), "GamePlay");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        Probe* spawned = nullptr;
        void Update() override {
            // The null check limits this to one child, added while the frame's updates are already
            // running.
            if (!spawned) spawned = gameObject()->scene()->CreateGameObject("child")->AddComponent<Probe>("s");
        }
    };
    auto* sp = Make("spawner")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(sp->spawned, nullptr);
    EXPECT_EQ(sp->spawned->updates, 0);
    Frames(1);
    EXPECT_EQ(sp->spawned->updates, 1);
}

}  // namespace
