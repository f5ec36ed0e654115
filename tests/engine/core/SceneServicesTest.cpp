// What a scene owns and what it is lent: interface slots, their defaults, and a teardown in which
// the dying scene stays the active one.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Hello() const { return "default"; }
};

class NamedGreeter : public Greeter {
public:
    explicit NamedGreeter(std::string n = "") : name(std::move(n)) {}
    std::string Hello() const override { return name; }
    std::string name;
};

// A component that is the greeter of its scene for as long as it lives.
class GreeterComponent : public engine::Component, public Greeter {
public:
    std::string Hello() const override { return "component"; }
    void Awake() override { gameObject()->scene()->Provide<Greeter>(this); }
    void OnDestroy() override { gameObject()->scene()->Withdraw<Greeter>(this); }
};

// A component that is nothing but an object to own a lent slot.
class Owner : public engine::Component {};

// Its OnDestroy makes a new root in the dying scene (a lookup creating what it asks for).
class Respawner : public engine::Component {
public:
    void OnDestroy() override {
        spawned = engine::Handle<engine::GameObject>(engine::SceneManager::ActiveScene().CreateGameObject("Late"));
        made = true;
    }
    static inline engine::Handle<engine::GameObject> spawned;
    static inline bool made = false;
};

std::vector<std::string>* g_teardown = nullptr;

// Notes, from its OnDestroy, which scene is active and what its scene still answers.
class TeardownProbe : public engine::Component {
public:
    void OnDestroy() override {
        engine::Scene& active = engine::SceneManager::ActiveScene();
        g_teardown->push_back("object in " + active.name() + (active.IsUnloading() ? " (unloading)" : ""));
        g_teardown->push_back("greets " + engine::SceneManager::ProvidedOrDefault<Greeter>().Hello());
    }
};

// A service that notes when it goes, after the scene's objects.
class NotingService : public engine::SceneService {
public:
    explicit NotingService(engine::Scene& scene) : scene_(scene) {}
    ~NotingService() override {
        g_teardown->push_back("service of " + scene_.name() + " with active " +
                              engine::SceneManager::ActiveScene().name());
    }

private:
    engine::Scene& scene_;
};

class SceneServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_teardown = &notes;
        engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_teardown = nullptr;
    }
    std::vector<std::string> notes;
};

TEST_F(SceneServicesTest, AProvidedImplementationAnswersUntilWithdrawnReplacedOrItsSceneUnloads) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
    NamedGreeter a("a"), b("b");
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), nullptr);
    engine::SceneManager::Provide<Greeter>(&a);
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), &a);
    engine::SceneManager::Withdraw<Greeter>(&b);  // not the one provided: nothing changes
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), &a);
    engine::SceneManager::Provide<Greeter>(&b);
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), &b);
    engine::SceneManager::Withdraw<Greeter>(&b);
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), nullptr);

    engine::SceneManager::Provide<Greeter>(&a);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), nullptr) << "the new scene was lent nothing";
    EXPECT_EQ(engine::SceneManager::ProvidedOrDefault<Greeter>().Hello(), "default");
}

TEST_F(SceneServicesTest, TheDefaultIsTheScenesOwnAndItsStateGoesWithTheScene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
    auto greeter = [] { return engine::SceneManager::ProvidedOrDefault<Greeter, NamedGreeter>().Hello(); };
    auto& first = engine::SceneManager::ProvidedOrDefault<Greeter, NamedGreeter>();
    EXPECT_EQ(&first, engine::SceneManager::ActiveScene().FindService<engine::SceneOwned<NamedGreeter>>());
    static_cast<NamedGreeter&>(first).name = "changed in Stage";
    EXPECT_EQ(greeter(), "changed in Stage");

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    EXPECT_EQ(engine::SceneManager::ActiveScene().FindService<engine::SceneOwned<NamedGreeter>>(), nullptr);
    EXPECT_EQ(greeter(), "");
}

TEST_F(SceneServicesTest, AComponentImplementationReadsAsGoneOnceDestroyedAndThePersistentSceneIsAsked) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
    engine::GameObject* g = Make("Greeter");
    g->AddComponent<GreeterComponent>();
    EXPECT_EQ(engine::SceneManager::ProvidedOrDefault<Greeter>().Hello(), "component");

    // Lent without withdrawing: the slot follows the component's life all the same.
    auto* silent = Make("Silent")->AddComponent<Owner>();
    NamedGreeter held("held");
    engine::SceneManager::ActiveScene().Provide<Greeter>(&held, silent);
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), &held);
    engine::DestroyImmediate(silent->gameObject());
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), nullptr);

    // One lent to the persistent scene answers in every scene that has none of its own.
    NamedGreeter everywhere("persistent");
    engine::SceneManager::PersistentScene().Provide<Greeter>(&everywhere);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    EXPECT_EQ(engine::SceneManager::Provided<Greeter>(), &everywhere);
    Make("Greeter")->AddComponent<GreeterComponent>();
    EXPECT_EQ(engine::SceneManager::ProvidedOrDefault<Greeter>().Hello(), "component");
    engine::SceneManager::Withdraw<Greeter>(&everywhere);
    EXPECT_EQ(engine::SceneManager::PersistentScene().Provided<Greeter>(), nullptr);
}

TEST_F(SceneServicesTest, TheOldSceneStaysActiveWhileItsObjectsAndThenItsServicesGo) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
    engine::Scene& stage = engine::SceneManager::ActiveScene();
    stage.Service<NotingService>();
    Make("Greeter")->AddComponent<GreeterComponent>();
    Make("Probe")->AddComponent<TeardownProbe>();

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    // The greeter went first (its root is older), so the probe hears the Stage's default.
    EXPECT_EQ(notes, (std::vector<std::string>{"object in Stage (unloading)", "greets default",
                                               "service of Stage with active Stage"}));
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Menu");

    notes.clear();
    Make("Probe")->AddComponent<TeardownProbe>();
    engine::SceneManager::ActiveScene().Service<NotingService>();
    engine::SceneManager::Shutdown();
    EXPECT_EQ(notes, (std::vector<std::string>{"object in Menu (unloading)", "greets default",
                                               "service of Menu with active Menu"}));
}

TEST_F(SceneServicesTest, ObjectsMadeWhileTheSceneIsTornDownGoWithIt) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
    Respawner::made = false;
    Make("Respawner")->AddComponent<Respawner>();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    EXPECT_TRUE(Respawner::made);
    EXPECT_EQ(Respawner::spawned.Get(), nullptr) << "the late root went with its scene";
    EXPECT_EQ(engine::SceneManager::Find("Late"), nullptr);
}

}  // namespace
