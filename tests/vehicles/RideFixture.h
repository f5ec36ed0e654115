/*
 * Gives the ride tests a stepped world in which a ride's calls to its surroundings are written
 * down. SetUp opens the sandbox and makes the two recorders the current services, so a ride that
 * asks for its services reaches `ride` and `objects`, and a test reads afterwards what arrived
 * there. Boats come from their template, while riders and touched things are built by hand in the
 * active scene. Time passes through Frames and Seconds in steps of 1/60 s, and a test can hand a
 * contact straight to a ride's trigger method.
 */
#pragma once
// A small world for the rides: the sandbox with the ride components, the boat from its real
// template, a rider stand-in that records what it takes, and recording ride and level-object
// services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "level/objects/LevelObjectServices.h"
#include "profile/static/GameData.h"
#include "units/BaseUnit.h"
#include "vehicles/RideRoster.h"
#include "vehicles/RideServices.h"
#include "vehicles/RubberBoat.h"

namespace ride_test {

using namespace game;
using engine::GameObject;
using engine::Vector2;

// The soldier as the boat sees it: a body and hit points that record every hit.
class TestRider : public BaseUnit {
public:
    std::vector<float> taken;
    bool facingRight = false;
    // Both overloads write to the one list, so a test need not know which of them a hit took; no
    // health is lost.
    void TakeDamage(AttackData& a) override { taken.push_back(a.damage); }
    void TakeDamage(float d) override { taken.push_back(d); }
    bool IsFacingRight() const override { return facingRight; }
    // Fixed at a quarter, so a boat that reports 0.25 has it from its rider.
    float HpPercent() const override { return 0.25f; }
};

class RecordingRide : public RideServices {
public:
    engine::Component* player = nullptr;
    std::vector<BaseUnit*> units;
    std::vector<std::string> calls;
    std::vector<Vector2> revivePoints;
    TestRider* nextRider = nullptr;
    engine::Component* Player() const override { return player; }
    void SetPlayer(engine::Component* unit) override { player = unit; }
    void AddUnit(BaseUnit* unit) override { units.push_back(unit); }
    BaseUnit* CreateRider() override { return nextRider; }
    void SetRiding(BaseUnit& rider, bool riding) override {
        // The base behaviour runs first and is kept, so the call is recorded without being
        // replaced.
        RideServices::SetRiding(rider, riding);
        calls.push_back(riding ? "riding" : "walking");
    }
    void FaceRight(BaseUnit& rider) override {
        if (auto* t = dynamic_cast<TestRider*>(&rider)) t->facingRight = true;
        calls.push_back("faceRight");
    }
    void SetRevivePoint(BaseUnit&, Vector2 p) override { revivePoints.push_back(p); }
};

class RecordingObjects : public LevelObjectServices {
public:
    std::vector<std::string> events;
    void PlaySfx(std::string_view sound, float decibel) override {
        // The level is cut to a whole number, so -15.0 is kept as "-15", and Count needs the exact
        // text, such as "sfx name -15".
        events.push_back("sfx " + std::string(sound) + " " + std::to_string(static_cast<int>(decibel)));
    }
    void AddShake(float, float) override { events.push_back("shake"); }
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

class RideTest : public game::test::GameSandboxTest {
protected:
    RideTest() : GameSandboxTest(game::test::GamePart::Rides) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        GameData::Instance().currentStage = {"1.1", Difficulty::Normal};
        RideServices::SetCurrent(&ride);
        LevelObjectServices::SetCurrent(&objects);
    }
    void TearDown() override {
        // The recorders are members of the fixture, so they are withdrawn here, before it is
        // destroyed and the current services would point at dead objects.
        RideServices::ClearCurrent(&ride);
        LevelObjectServices::ClearCurrent(&objects);
        GameSandboxTest::TearDown();
    }

    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // The boat of the real template at `at`, set up (its Start has run).
    RubberBoat* Boat(Vector2 at = {0, 0}, bool autoMove = false) {
        GameObject* go = engine::Templates::Instantiate("Vehicle/rubber_boat", nullptr, at);
        // EXPECT with an explicit return, because a fatal ASSERT returns no value and does not
        // compile in a function that returns a pointer.
        EXPECT_NE(go, nullptr);
        if (go == nullptr) return nullptr;
        auto* b = go->GetComponent<RubberBoat>();
        // Set before the frame below, in which Start runs, so Start already sees it.
        b->autoMove = autoMove;
        Frames(1);
        return b;
    }
    TestRider* Rider(Vector2 at = {-5, 0}) {
        GameObject* g = scene().CreateGameObject("Rider");
        g->SetTag(StaticValue::TAG_PLAYER);
        g->transform().SetPosition(at);
        g->AddComponent<engine::Rigidbody2D>();
        auto* r = g->AddComponent<TestRider>();
        r->Awake();
        return r;
    }
    // Something the boat's trigger meets, tagged `tag` on its own object.
    static engine::Collider2D* Thing(const std::string& tag, Vector2 at = {30, 30}) {
        GameObject* g = scene().CreateGameObject(tag);
        g->SetTag(tag);
        // The default (30, 30) lies away from where the tests put their boats, so the contact
        // comes from the test's own call and not from physics.
        g->transform().SetPosition(at);
        return g->AddComponent<engine::BoxCollider2D>();
    }
    // Counts the posts of an event from now on.
    template <EventID E>
    int* Count() {
        // Kept on the heap, so the pointer handed out stays good when a later Count makes the
        // vector grow.
        counts_.push_back(std::make_unique<int>(0));
        int* c = counts_.back().get();
        EventDispatcher::Instance().RegisterListener<E>(nullptr, [c](auto&&...) { ++*c; });
        return c;
    }

    RecordingRide ride;
    RecordingObjects objects;

private:
    std::vector<std::unique_ptr<int>> counts_;
};

}  // namespace ride_test
