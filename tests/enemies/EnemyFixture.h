/*
 * Builds a small running world for each test and takes it down again. SetUp installs the fixture's
 * own unit registry and combat services as the current ones and fixes the random seed; Player()
 * and Spawn() then put what they create into that same registry. Frames() drives the engine at 60
 * steps a second, and tests read the outcome from the recorded hits, the recorded service events,
 * the animation start times or the number of active objects. TearDown withdraws the registry and
 * services before the base fixture's own teardown.
 */
#pragma once
// A small level for enemy tests: the sandbox with the enemy kinds (and weapons), a flat
// ground (and optional walls), a soldier stand-in that records what it takes, the plain unit
// table and recording combat services, and enemies made from their real templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPools.h"
#include "enemies/EnemyRoster.h"
#include "enemies/EnemySensor.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "enemies/EnemyServices.h"
#include "level/MapData.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/StatsAssets.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"
#include "weapons/WeaponComponents.h"

namespace enemies_test {

using namespace game;
using engine::GameObject;
using engine::Vector2;

// The soldier, as far as enemies are concerned: takes records and plain damage.
class TestPlayer : public BaseUnit {
public:
    // One entry per accepted hit, in order, holding the full damage even when it exceeds the hp
    // left.
    std::vector<float> taken;
    // A hit on a dead soldier, or from an attacker already dead, leaves no entry and no hp loss.
    // The killing hit itself is recorded, because the entry is added before the hp is checked.
    void TakeDamage(AttackData& a) override {
        if (isDead || a.IsAttackerDead()) return;
        taken.push_back(a.damage);
        stats.AdjustStats(-a.damage, StatsType::Hp);
        if (stats.hp <= 0) isDead = true;
    }
    void TakeDamage(float d) override {
        if (isDead) return;
        taken.push_back(d);
        stats.AdjustStats(-d, StatsType::Hp);
        if (stats.hp <= 0) isDead = true;
    }
    float Total() const {
        float t = 0;
        for (float x : taken) t += x;
        return t;
    }
};

// Turns each service call into one line of text, such as "sfx " plus the clip name, so a test can
// check what happened and in which order. Shake amounts, positions, colors and volumes are not
// kept.
class Services : public CombatServices {
public:
    std::vector<std::string> events;
    // Empty until a test sets it, so by default enemies are told of no camera edges.
    std::optional<CameraEdges> edges;
    bool frozen = false;
    std::optional<CameraEdges> Edges() const override { return edges; }
    void AddShake(float, float) override { events.push_back("shake"); }
    void SpawnParticleEffect(EffectObjectName e, engine::Vector3) override {
        events.push_back("effect " + std::string(EnumName(e)));
    }
    void PlaySfx(std::string_view n, float) override { events.push_back("sfx " + std::string(n)); }
    void ShowText(std::string_view t, Vector2, engine::Color, float) override { events.push_back("text " + std::string(t)); }
    bool IsFreezeAllUnits() const override { return frozen; }
    int Count(const std::string& e) const {
        int n = 0;
        // The whole text must match: Count("sfx") does not count an entry that has a clip name
        // after it.
        for (const auto& x : events) n += x == e;
        return n;
    }
};

class EnemyTest : public game::test::GameSandboxTest {
protected:
    EnemyTest() : GameSandboxTest(game::test::GamePart::Enemies) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        UnitRegistry::SetCurrent(&registry);
        CombatServices::SetCurrent(&services);
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::SeedAll(11);
        GameData::Instance().currentStage = {"1.1", Difficulty::Normal};
        // Each test begins without a soldier; Player() fills this in.
        EnemyServices::Current().player = nullptr;
    }
    void TearDown() override {
        // Both objects are members of the fixture and die with it, so they must stop being current
        // first.
        UnitRegistry::ClearCurrent(&registry);
        CombatServices::ClearCurrent(&services);
        GameSandboxTest::TearDown();
    }

    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    // The added half rounds to the nearest frame: 0.7 s gives 42.5, cut to 42. Without it a
    // product just under 42 would lose a frame.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A static box of the layer.
    GameObject* Block(const std::string& name, Vector2 center, Vector2 size, const char* layer = "Ground") {
        GameObject* g = scene().CreateGameObject(name);
        g->SetLayer(engine::Layers::NameToLayer(layer));
        g->SetTag(StaticValue::TAG_MAP);
        g->transform().SetPosition(center);
        // No rigidbody is added, which keeps the box static.
        g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return g;
    }
    GameObject* Ground(float left = -30, float right = 30) {
        // The default spans x -30 to 30: center (0, -0.5), size 60 by 1. Its top face is therefore
        // at y 0, the height at which the tests place standing units.
        return Block("Ground", {(left + right) / 2, -0.5f}, {right - left, 1});
    }

    // The soldier stand-in: a kinematic box tagged "Player", registered.
    TestPlayer* Player(Vector2 pos, float hp = 1000) {
        GameObject* g = scene().CreateGameObject("Player");
        g->SetTag(StaticValue::TAG_PLAYER);
        g->transform().SetPosition(pos);
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so gravity does not pull him down and he stays where MovePlayer puts him.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject* body = scene().CreateGameObject("Body", g);
        // The box is 1.8 high and centered at 0.9, so the object's own position is at his feet.
        body->transform().SetLocalPosition({0, 0.9f});
        body->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.8f});
        GameObject* center = scene().CreateGameObject("BodyCenterPoint", g);
        center->transform().SetLocalPosition({0, 1});
        auto* p = g->AddComponent<TestPlayer>();
        auto s = std::make_shared<SO_BaseUnitStats>();
        s->_hp = hp;
        // Init gets only a raw pointer, so the shared asset is stored in the unit as well and
        // outlives this function.
        p->baseStats = s;
        p->stats.Init(s.get());
        registry.AddUnit(p);
        EnemyServices::Current().player = p;
        return p;
    }
    // A jump with no travel in between. Run a few frames afterwards before checking targets, so
    // that the sensors can notice the new place.
    static void MovePlayer(BaseUnit* p, Vector2 pos) { p->transform().SetPosition(pos); }

    // An enemy of the template, activated at `pos` (level 1) and registered.
    template <class T = BaseEnemy>
    T* Spawn(const std::string& path, Vector2 pos, int level = 1) {
        BaseEnemy* e = EnemyPools::Current().Take(path);
        EXPECT_NE(e, nullptr) << path;
        // EXPECT does not end the function, and ASSERT cannot be used in one that returns a value,
        // hence the explicit return.
        if (e == nullptr) return nullptr;
        e->Active(e->id, level, pos);
        registry.AddUnit(e);
        // On a wrong T the test fails and the caller gets null, but the enemy is already active
        // and registered.
        auto* t = dynamic_cast<T*>(e);
        EXPECT_NE(t, nullptr);
        return t;
    }

    // This life stays where it stands (as a spawn record that cannot move).
    static void Immobile(BaseEnemy* e) {
        // The placement is read, changed in one field and put back whole, so bounty, pack and
        // drops keep their values.
        EnemyPlacement p = e->Placement();
        p.canMove = false;
        e->Place(p);
    }
    // The game-clock times at which the enemy's skeleton starts `animation` on any track, from
    // now on: a shot, a throw or a strike begins with its animation.
    static std::shared_ptr<std::vector<float>> Starts(BaseEnemy* e, const std::string& animation) {
        // The listener and the caller share the list, so it stays valid whichever of them goes
        // first. Each call adds a listener with its own list, which starts empty.
        auto times = std::make_shared<std::vector<float>>();
        engine::AnimationStateListener l;
        l.start = [times, animation](engine::TrackEntry& t) {
            if (t.animationName() == animation) times->push_back(BaseEnemy::Now());
        };
        e->skeletonAnimation()->state().AddListener(std::move(l), e);
        return times;
    }
    // Looks at the body track alone, while Starts() reports any track.
    static bool Playing(const BaseEnemy* e, const std::string& animation) {
        return e->IsPlaying(BaseEnemy::kTrackBody, animation);
    }

    static int CountActive(std::string_view name) {
        int n = 0;
        scene().ForEachObject(
            [&](GameObject& g) {
                // An object under an inactive parent does not count, nor does one switched off and
                // waiting in a pool.
                if (g.name() == name && g.activeInHierarchy()) ++n;
            },
            false);
        return n;
    }

    SimpleUnitRegistry registry;
    Services services;
};

}  // namespace enemies_test
