// Physics cost of a busy fight: many bodies resting on ground, trigger shots moved by game code
// sweeping through them, and the casts units make every frame.
//
// Each field is measured side by side in the same run: the engine's physics frame (game objects
// with colliders and bodies, shots moved by game code, one fixed step = one b2World::Step) and a
// plain Box2D world of the same bodies, fixtures and filters doing what the engine has to do per
// step: move the shots (waking what each jump lands next to, as the engine does), step with the
// same iterations, read the dynamic bodies back and record the contact changes. The pairs read
// together: BM_Resting100/Engine next to BM_Resting100/PlainBox2D; BM_Resting100/WholeFrame adds
// the runtime's passes over every component. `awakeUnits` shows both worlds simulate as many.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 0.02f;  // the engine's default fixed step
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
constexpr int kSettleSteps = 100;
constexpr float kShotSpeed = 20.0f;
constexpr float kFieldLeft = -150.0f, kFieldWidth = 300.0f;
constexpr float kUnitWidth = 0.8f, kUnitHeight = 1.8f, kUnitMass = 1.0f, kShotRadius = 0.1f;

engine::Vector2 UnitStart(int i) {
    return {kFieldLeft + 3.0f * static_cast<float>(i % 100), 1.0f + 2.0f * static_cast<float>(i / 100)};
}
engine::Vector2 ShotStart(int i) {
    return {kFieldLeft + 1.5f * static_cast<float>(i), 1.0f};
}
// A shot leaving the field on the right comes back on the left, so the field stays busy.
float Wrapped(float x) {
    return x > kFieldLeft + kFieldWidth ? x - kFieldWidth : x;
}

// ---- the engine -----------------------------------------------------------------------------

// Flies like the game's bullets: the transform is moved by code in Update.
class BenchShot : public engine::Component {
public:
    int hits = 0;
    void Update() override { Fly(engine::Time::deltaTime()); }
    void Fly(float dt) {
        engine::Vector2 p = transform().position();
        p.x = Wrapped(p.x + kShotSpeed * dt);
        transform().SetPosition(p);
    }
    void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { ++hits; }
};

void BuildEngineField(int bodies, int shots) {
    engine::Runtime::Reset();
    engine::PhysicsSystem::Install();
    auto& scene = engine::SceneManager::ActiveScene();
    auto* ground = scene.CreateGameObject("ground");
    ground->transform().SetPosition({0, -1});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({400, 2});
    for (int i = 0; i < bodies; ++i) {
        auto* g = scene.CreateGameObject("unit");
        g->transform().SetPosition(UnitStart(i));
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        rb->SetFreezeRotation(true);
        rb->SetMass(kUnitMass);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({kUnitWidth, kUnitHeight});
    }
    for (int i = 0; i < shots; ++i) {
        auto* b = scene.CreateGameObject("shot");
        b->transform().SetPosition(ShotStart(i));
        b->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* c = b->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(kShotRadius);
        c->SetIsTrigger(true);
        b->AddComponent<BenchShot>();
    }
    engine::Runtime::StepFrames(kSettleSteps, kStep);  // let the bodies settle
}

// The physics of one frame: the shots moved by game code, then the fixed step the runtime
// gives the physics system (sync, one b2World::Step, write-back, contact reports).
void EngineFrame(benchmark::State& state, int bodies, int shots) {
    BuildEngineField(bodies, shots);
    std::vector<BenchShot*> movers = engine::SceneManager::ActiveScene().FindObjectsOfType<BenchShot>();
    engine::PhysicsSystem physics;
    for (auto _ : state) {
        for (BenchShot* s : movers) s->Fly(kStep);
        physics.FixedStep(kStep);
    }
    int awake = 0;
    for (auto* rb : engine::SceneManager::ActiveScene().FindObjectsOfType<engine::Rigidbody2D>())
        if (!rb->isKinematic() && rb->IsAwake()) ++awake;
    state.counters["awakeUnits"] = awake;
    engine::Runtime::Reset();
}

// The whole frame around it: the runtime's passes over every component as well (one frame of
// 0.02 s is one fixed step).
void WholeFrame(benchmark::State& state, int bodies, int shots) {
    BuildEngineField(bodies, shots);
    double fixedBefore = engine::Time::fixedTime();
    for (auto _ : state) engine::Runtime::Step(kStep);
    state.counters["physicsSteps"] =
        (engine::Time::fixedTime() - fixedBefore) / kStep / static_cast<double>(state.iterations());
    engine::Runtime::Reset();
}

// ---- plain Box2D ----------------------------------------------------------------------------

// What any user of Box2D keeps to report contacts after the step.
struct ContactLog : b2ContactListener {
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun, ended;
    void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { ended.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

// The engine's rule for a body that jumps: Box2D leaves sleeping bodies' contacts as they were,
// so the jumper and every body its shapes now overlap are woken.
void WakeAround(b2Body* body) {
    body->SetAwake(true);
    struct Waker : b2QueryCallback {
        b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody() != self && other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        body->GetWorld()->QueryAABB(&waker, box);
    }
}

struct PlainField {
    b2World world{b2Vec2(0.0f, -9.81f)};
    ContactLog contacts;
    std::vector<b2Body*> units, shots;
    std::vector<b2Vec2> unitPoses;

    PlainField(int bodies, int shotCount) {
        world.SetContactListener(&contacts);
        b2BodyDef groundDef;
        groundDef.position.Set(0, -1);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(200, 1);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundBox;
        groundFixture.friction = 0.4f;
        world.CreateBody(&groundDef)->CreateFixture(&groundFixture);

        b2PolygonShape unitBox;
        unitBox.SetAsBox(kUnitWidth * 0.5f, kUnitHeight * 0.5f);
        b2FixtureDef unitFixture;
        unitFixture.shape = &unitBox;
        unitFixture.density = kUnitMass / (kUnitWidth * kUnitHeight);
        unitFixture.friction = 0.4f;
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.angularDamping = 0.05f;
            engine::Vector2 p = UnitStart(i);
            def.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&unitFixture);
            units.push_back(body);
        }
        unitPoses.resize(units.size());

        b2CircleShape shotCircle;
        shotCircle.m_radius = kShotRadius;
        b2FixtureDef shotFixture;
        shotFixture.shape = &shotCircle;
        shotFixture.isSensor = true;
        for (int i = 0; i < shotCount; ++i) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.angularDamping = 0.05f;
            engine::Vector2 p = ShotStart(i);
            def.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&shotFixture);
            shots.push_back(body);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        for (b2Body* s : shots) {
            b2Vec2 p = s->GetPosition();
            s->SetTransform(b2Vec2(Wrapped(p.x + kShotSpeed * kStep), p.y), 0);
            WakeAround(s);
        }
        contacts.begun.clear();
        contacts.ended.clear();
        world.Step(kStep, kVelocityIterations, kPositionIterations);
        for (size_t i = 0; i < units.size(); ++i) unitPoses[i] = units[i]->GetPosition();
    }
};

void PlainFrame(benchmark::State& state, int bodies, int shots) {
    PlainField field(bodies, shots);
    for (auto _ : state) {
        field.Step();
        benchmark::DoNotOptimize(field.unitPoses.data());
    }
    int awake = 0;
    for (b2Body* u : field.units)
        if (u->IsAwake()) ++awake;
    state.counters["awakeUnits"] = awake;
}

struct FieldSize {
    const char* name;
    int bodies;
    int shots;
};
constexpr FieldSize kFields[] = {
    {"BM_Resting100", 100, 0},
    {"BM_Shots100x50", 100, 50},
    {"BM_Shots300x100", 300, 100},
};

const bool kRegistered = [] {
    for (const FieldSize& f : kFields) {
        benchmark::RegisterBenchmark((std::string(f.name) + "/Engine").c_str(), EngineFrame, f.bodies, f.shots)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(f.name) + "/PlainBox2D").c_str(), PlainFrame, f.bodies, f.shots)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(f.name) + "/WholeFrame").c_str(), WholeFrame, f.bodies, f.shots)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

// Ground probes and line-of-sight casts: 100 first-hit casts and 100 circle overlaps.
void BM_Queries(benchmark::State& state) {
    BuildEngineField(100, 0);
    engine::Collider2D* buffer[16];
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 100; ++i) {
            float x = kFieldLeft + 3.0f * static_cast<float>(i);
            if (engine::Physics2D::Raycast({x, 3}, {0, -1}, 5)) ++hits;
            hits += engine::Physics2D::OverlapCircleNonAlloc({x, 1}, 1.5f, buffer, 16);
        }
        benchmark::DoNotOptimize(hits);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

}  // namespace
