// Templates: object trees from JSON, nested templates, and faults that leave nothing behind.
#include "engine/resources/Templates.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Resources.h"
#include "fixtures/sandbox/EngineSandbox.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;
using engine::Templates;

// Both test components append to this one list, so it records the order of calls across objects.
// SetUp empties it, and a test that has already built something clears it again before checking
// the next step.
std::vector<std::string> g_events;

class TestMarker : public engine::Component {
public:
    std::string id;
    void Configure(const Json& fields) override {
        // The id is read before the event is logged, so the entry names the object from the JSON.
        // A component without an id logs "configure " with nothing after it.
        id = engine::Read<std::string>(fields, "id", "");
        g_events.push_back("configure " + id);
    }
    // The suffix shows up when an object wakes with no scene. The exact comparison in the soldier
    // test would then fail, which proves the tree joins the scene before its components wake.
    void Awake() override { g_events.push_back("awake " + id + (gameObject()->scene() ? "" : " outside")); }
    std::string_view TypeName() const override { return "TestMarker"; }
};

class TestGun : public engine::Component {
public:
    float fireRate = 1;
    int ammo = 0;
    int hitMask = 0;
    // Set by Awake rather than Configure, so it tells which of the two ran first.
    bool awokenConfigured = false;
    void Configure(const Json& fields) override {
        // The current value doubles as the fallback, so a field absent from the JSON keeps its
        // initializer, such as 1 for fireRate.
        fireRate = engine::Read<float>(fields, "fireRate", fireRate);
        ammo = engine::Read<int>(fields, "ammo", ammo);
        hitMask = engine::ReadLayerMask(fields, "hitMask", hitMask);
        g_events.push_back("configure gun");
    }
    void Awake() override {
        // The soldier template gives 30 rounds. Had Awake run ahead of Configure, ammo would still
        // be 0 and the flag false. With a template that sets another amount the flag stays false
        // as well, so it has meaning for the soldier alone.
        awokenConfigured = ammo == 30;
        g_events.push_back("awake gun");
    }
    std::string_view TypeName() const override { return "TestGun"; }
};

class TemplatesTest : public engine::test::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        engine::Resources::SetRoot(RUSHFIRE_RESOURCE_FIXTURES);
        engine::ComponentRegistry::Register<TestMarker>("TestMarker");
        engine::ComponentRegistry::Register<TestGun>("TestGun");
        // The soldier's layer and the first entry of the hitMask case need this name to resolve.
        // "Nowhere" is left unregistered on purpose, because the fault cases expect it to be
        // unknown.
        engine::Layers::Register("Player Unit");
        g_events.clear();
    }
    void TearDown() override {
        // The registry is static and outlives the fixture, so both types are taken out by hand
        // before the base class undoes the rest.
        engine::ComponentRegistry::Unregister("TestMarker");
        engine::ComponentRegistry::Unregister("TestGun");
        SandboxTest::TearDown();  // the layer table and the assets folder too
    }
    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    // Counts by visiting, so a half-built object left in the scene by a failed template raises the
    // number.
    static size_t ObjectCount() {
        size_t n = 0;
        scene().ForEachObject([&](GameObject&) { ++n; });
        return n;
    }
};

// The expected values mirror the Tpl/soldier fixture, and the two must change together. Numbers
// such as 1.5, 0.25 and 0.125 are exact in binary, so comparing whole vectors with == meets no
// rounding.
TEST_F(TemplatesTest, BuildsTheTreeWithItsFieldsAndNestedTemplate) {
    GameObject* root = Templates::Instantiate("Tpl/soldier");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), &scene());
    EXPECT_EQ(root->name(), "Soldier");
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), engine::Layers::NameToLayer("Player Unit"));
    EXPECT_EQ(root->transform().localPosition(), engine::Vector2(1.5f, -2));
    EXPECT_FLOAT_EQ(root->transform().localZ(), 0.25f);
    EXPECT_EQ(root->transform().localScale(), engine::Vector2(2, 2));

    auto* gun = root->GetComponent<TestGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->fireRate, 0.125f);
    EXPECT_EQ(gun->ammo, 30);
    EXPECT_FALSE(gun->enabled());
    // The gun is disabled and yet has woken: switching a component off in the template does not
    // hold back its Awake, unlike an inactive object.
    EXPECT_TRUE(gun->awokenConfigured);

    // The nested muzzle counts as one child beside Body. Its Flash hangs below the muzzle and adds
    // nothing here.
    ASSERT_EQ(root->children().size(), 2u);
    GameObject* body = root->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->tag(), "Enemy Body Part");
    EXPECT_EQ(body->layer(), 0);
    EXPECT_TRUE(body->transform().localFlip());
    GameObject* hidden = body->FindChild("Hidden");
    ASSERT_NE(hidden, nullptr);
    // This flag is why the event list below has "configure hidden" but no "awake hidden".
    EXPECT_FALSE(hidden->activeSelf());

    // The nested template keeps its own values and children; the referring entry overrides.
    GameObject* muzzle = root->FindChild("Muzzle Right");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_FLOAT_EQ(muzzle->transform().localRotation(), 90);
    EXPECT_EQ(muzzle->transform().localPosition(), engine::Vector2(0.5f, 0));
    ASSERT_NE(muzzle->FindChild("Flash"), nullptr);
    EXPECT_EQ(muzzle->GetComponent<TestMarker>()->id, "muzzle");

    // Everything is configured before anything wakes; then parents wake before children, in
    // component order, and the inactive child sleeps.
    const std::vector<std::string> expected{"configure root",   "configure gun",   "configure body", "configure hidden",
                                            "configure muzzle", "configure flash", "awake root",     "awake gun",
                                            "awake body",       "awake muzzle",    "awake flash"};
    // Configure goes depth first: the root's two components, Body, its child Hidden, then the
    // muzzle and its Flash. Six configure and five awake entries are compared as a whole, so a
    // repeated call or a swapped pair fails too.
    EXPECT_EQ(g_events, expected);
}

TEST_F(TemplatesTest, PlacesUnderAParentAtAWorldPosition) {
    GameObject* holder = scene().CreateGameObject("Holder");
    // The holder sits off the origin so that world and local positions differ. If 12, 3 were taken
    // as local, the muzzle would end up at 22, 3.
    holder->transform().SetLocalPosition({10, 0});
    GameObject* muzzle = Templates::Instantiate("Tpl/muzzle", holder, engine::Vector2{12, 3});
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->parent(), holder);
    EXPECT_EQ(muzzle->transform().position(), engine::Vector2(12, 3));
    EXPECT_TRUE(muzzle->activeInHierarchy());

    // Parsed once: a second instance is a new tree from the cached document.
    GameObject* again = Templates::Instantiate("Tpl/muzzle");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, muzzle);
    EXPECT_EQ(again->parent(), nullptr);

    // Built but not adopted: nothing wakes.
    g_events.clear();
    // Build hands the tree to the caller, who owns it until it is given to a scene. Its components
    // are configured at this stage, which is why the log holds two configure entries.
    std::unique_ptr<GameObject> loose = Templates::Build("Tpl/muzzle");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->scene(), nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"configure muzzle", "configure flash"}));
}

TEST_F(TemplatesTest, FromJsonInHand) {
    Json json = Json::parse(R"({"tag": "Finish", "components": [{"type": "TestMarker", "id": "x"}]})");
    GameObject* made = Templates::InstantiateFromJson(json, "Tools/inline");
    ASSERT_NE(made, nullptr);
    // The JSON has no name, so the object takes the last part of the source label: "Tools/inline"
    // gives "inline".
    EXPECT_EQ(made->name(), "inline");
    EXPECT_EQ(made->tag(), "Finish");
    EXPECT_EQ(made->GetComponent<TestMarker>()->id, "x");
}

TEST_F(TemplatesTest, EachFaultNamesTheFileAndPathAndLeavesNothingBehind) {
    struct Case {
        const char* path;
        const char* expected;  // the start of the one error line
    };
    // The reported file is the one that holds the fault, not the one asked for: loading cycle_a is
    // reported against cycle_b, whose second child closes the loop. The path counts array entries
    // from 0.
    const Case cases[] = {
        {"Tpl/bad_type", "Tpl/bad_type.json: /children/0/components/0/type: unknown component type \"NoSuchThing\""},
        {"Tpl/bad_field", "Tpl/bad_field.json: /components/1/fireRate: type must be number, but is string"},
        {"Tpl/bad_layer", "Tpl/bad_layer.json: /children/0/layer: unknown layer \"Nowhere\""},
        {"Tpl/missing_ref", "Tpl/missing_ref.json: /children/0/template: template \"Tpl/not_there\" not found"},
        {"Tpl/cycle_a",
         "Tpl/cycle_b.json: /children/1/template: template cycle: Tpl/cycle_a.json -> Tpl/cycle_b.json -> "
         "Tpl/cycle_a.json"},
        {"Tpl/escape",
         "Tpl/escape.json: /children/0/template: template \"../Tpl/muzzle\" is not a path inside the assets folder"},
        {"Tpl/broken", "Tpl/broken.json: parse error at line 3"},
        {"Tpl/absent", "Tpl/absent: template \"Tpl/absent\" not found"},
    };
    // With one object already present the count must stay at 1, so a failed load that removes too
    // much is caught as well as one that leaves something behind.
    scene().CreateGameObject("Bystander");
    // Taken once before the loop. In bad_field the fault lies in component 1, after component 0,
    // so parts built before a fault must be gone again for the number to match.
    const size_t behaviours = engine::Behaviours::Count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        g_events.clear();
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(c.path), nullptr);
        // One fault gives one log line, even when it lies in a nested template and passes up
        // through the outer one. The assertion also guards the index 0 used below.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Entries()[0].text.starts_with(c.expected)) << log.Entries()[0].text;
        EXPECT_EQ(ObjectCount(), 1u);
        EXPECT_EQ(engine::Behaviours::Count(), behaviours);
        // Configure entries are allowed, since a build may get partway before it meets the fault.
        // Waking is not.
        for (const auto& e : g_events) EXPECT_FALSE(e.starts_with("awake")) << e;
    }
}

TEST_F(TemplatesTest, MalformedNodesAreReportedAtTheirPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Array entries show up by index: in hitMask "Player Unit" resolves and "Nowhere" is entry 1,
    // hence /hitMask/1. A fault in the top node itself, as with [], has no path, so the message
    // follows the file name directly.
    const Case cases[] = {
        {R"({"position": [1]})", "t.json: /position: vector must be [x, y], but is array"},
        {R"({"name": 5})", "t.json: /name: type must be string, but is number"},
        {R"({"components": {}})", "t.json: /components: expected array, got object"},
        {R"({"components": [{"id": "x"}]})", "t.json: /components/0/type: a component needs a \"type\" name"},
        {R"({"components": [{"type": "TestGun", "enabled": "no"}]})",
         "t.json: /components/0/enabled: type must be boolean, but is string"},
        {R"({"layer": 5})", "t.json: /layer: expected a layer name, got number"},
        {R"({"components": [{"type": "TestGun", "hitMask": ["Player Unit", "Nowhere"]}]})",
         "t.json: /components/0/hitMask/1: unknown layer \"Nowhere\""},
        // An integer field takes a whole number its type holds.
        {R"({"components": [{"type": "TestGun", "ammo": 7e42}]})",
         "t.json: /components/0/ammo: number 7e+42 is out of range"},
        {R"({"components": [{"type": "TestGun", "ammo": 2.5}]})",
         "t.json: /components/0/ammo: expected integer, got 2.5"},
        {R"({"children": [3]})", "t.json: /children/0: expected object, got number"},
        {R"({"template": 3})", "t.json: /template: expected template path, got number"},
        {R"([])", "t.json: expected object, got array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new error for each row, so text left by the previous one cannot satisfy the
        // comparison. Here the whole message must match, not just its start.
        engine::JsonError error;
        EXPECT_EQ(Templates::BuildFromJson(Json::parse(c.json), "t.json", &error), nullptr);
        EXPECT_EQ(error.ToString(), c.expected);
    }
    EXPECT_EQ(ObjectCount(), 0u);
}

}  // namespace
