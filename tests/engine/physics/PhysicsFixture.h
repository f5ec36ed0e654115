/*
 * Gives physics tests a scene to fill and a way to read back which contacts were reported. The
 * static builders create named objects in the active scene and hand back the collider or body,
 * while Record attaches a component whose callbacks append to the fixture's log. A test builds its
 * objects, lets Frames advance the runtime in steps of 1/60 s, then checks the log or the objects.
 * Recorders of one test share that log, so it also keeps the order of reports across objects.
 */
#pragma once
// The sandbox per test, plus builders for bodies and a component
// that writes every contact report it hears to a shared log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "fixtures/sandbox/EngineSandbox.h"

namespace physics_test {

using namespace engine;

using ReportLog = std::vector<std::string>;

// Logs "<name> <kind> <other>" for each report, e.g. "zone tenter ball", "ball center ground".
class Recorder : public Component {
public:
    ReportLog* log = nullptr;
    // Copies taken on enter, so a test can still read a contact's details after the step that
    // reported it.
    std::vector<Collision2D> collisions;
    void OnTriggerEnter2D(Collider2D& other) override { Write("tenter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("texit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Write("center", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Write("cexit", *c.collider); }

private:
    void Write(const char* kind, Collider2D& other) {
        if (log) log->push_back(gameObject()->name() + " " + kind + " " + other.gameObject()->name());
    }
};

class PhysicsTest : public engine::test::SandboxTest {
protected:

    static Scene& scene() { return SceneManager::ActiveScene(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Step(1.0 / 60.0);
    }

    static GameObject* Object(const std::string& name, Vector2 pos, int layer = 0, GameObject* parent = nullptr) {
        GameObject* g = scene().CreateGameObject(name, parent);
        g->SetLayer(layer);
        // Placed after parenting and before the caller adds a collider or body, so those
        // components join an object already in position.
        g->transform().SetPosition(pos);
        return g;
    }
    // A static box collider (no body).
    static BoxCollider2D* Ground(const std::string& name, Vector2 pos, Vector2 size, int layer = 0) {
        auto* box = Object(name, pos, layer)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    // Sets no body type, so it relies on a new Rigidbody2D being dynamic by default.
    static Rigidbody2D* DynamicBox(const std::string& name, Vector2 pos, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* g = Object(name, pos, layer);
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
    static CircleCollider2D* TriggerCircle(const std::string& name, Vector2 pos, float radius, int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        return c;
    }
    Recorder* Record(GameObject* g) {
        auto* r = g->AddComponent<Recorder>();
        // The recorder keeps a plain pointer to this fixture's member, which must outlive its
        // callbacks.
        r->log = &log;
        return r;
    }

    ReportLog log;
};

}  // namespace physics_test
