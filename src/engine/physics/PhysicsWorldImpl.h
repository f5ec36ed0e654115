#pragma once
// The Box2D side of a PhysicsWorld. Internal to the physics facility.
#include <box2d/box2d.h>

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

using PairKey = std::pair<uint64_t, uint64_t>;

struct PhysicsWorldImpl : public b2ContactListener, public b2ContactFilter {
    static constexpr uint8_t kFromContact = 1;  // a Box2D contact touches
    static constexpr uint8_t kFromManual = 2;   // our own overlap test (pairs Box2D never pairs)

    struct PairState {
        uint8_t sources = 0;
        bool entered = false;  // the enter was reported, and no exit since
        bool enteredAsTrigger = false;
    };
    // One side of a report, captured when the contact changed.
    struct Side {
        Collider2D* collider = nullptr;
        LifeRef colliderRef;
        Rigidbody2D* body = nullptr;
        LifeRef bodyRef;
        Vector2 velocity;
    };
    struct Event {
        PairKey key;
        bool begin = false;
        Side a, b;
        Vector2 normal;  // from a toward b
        std::array<ContactPoint2D, 2> points{};
        int pointCount = 0;
    };

    PhysicsWorldImpl(PhysicsWorld& self, Scene& scene);
    static uint64_t SerialOf(const Collider2D& c) { return c.serial_; }

    // Box2D callbacks: they only record.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void PairChanged(Collider2D* a, Collider2D* b, uint8_t source, bool begin, b2Contact* contact);
    Side MakeSide(Collider2D* c) const;
    void Deliver(const Event& e);
    void Dispatch();
    void Flush() {
        if (!dispatching && !stepping && !closing) Dispatch();
    }
    void PromoteDeferred(uint64_t serial);
    // Reports the exits of a collider that just left the world, even in the middle of a
    // report pass: later it may be gone and could not be named to the other side.
    void DeliverEndsOf(uint64_t serial);
    void DropEventsOf(uint64_t serial);

    Rigidbody2D* FindBodyFor(const Collider2D& c, const Rigidbody2D* exclude = nullptr) const;
    void CreateFixture(Collider2D& c, Rigidbody2D* rb);
    void DestroyFixture(Collider2D& c);
    // Forgets the body made for a collider whose shape could not be built.
    void Unbuilt(Collider2D& c);
    void RemoveManualPairs(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void WakeAround(b2Body* body);
    Affine2 ShapeMatrix(const Collider2D& c, const Rigidbody2D* rb) const;
    void Unregister(Collider2D& c);
    void Unregister(Rigidbody2D& rb);
    // Box2D clears every body's forces after each step; the world does it only after steps that
    // had forces to clear (bodies that sleep or were never pushed hold none).
    void ForceApplied() { forcesApplied = true; }
    void Sync(float dt, bool forStep);
    // Brings a collider whose hierarchy changed up to date (its static body's pose, its shape);
    // false when that rebuilt it.
    bool FollowHierarchy(Collider2D& c);
    // What a collider's body, shape and pose are checked against (Collider2D::seen_).
    static void RecordSeen(Collider2D& c);
    static void ForgetSeen(Collider2D& c) {
        c.seen_.Forget();
        c.seenByVersion_ = false;
    }
    static bool SeenHolds(const Collider2D& c) {
        const Transform& t = c.transform();
        return c.seenByVersion_ ? t.worldVersion() == c.seenVersion_ : c.seen_.Matches(t);
    }
    void WriteBack();
    void ManualTriggerPass();

    PhysicsWorld& self;
    Scene& scene;
    b2World world;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    // What each step needs of a body, side by side with `bodies` (same index), so a step reads
    // a small record per body and the body itself only when it has work: the sync reads one
    // entry (a cache line), the write-back one pose.
    struct alignas(64) BodyEntry {
        Rigidbody2D* rb;
        const GameObject* object;  // rb's object
        uint32_t seenVersion = 0;  // its world version when rb's cachedPos_ and cachedRot_ were last compared with it
        int layer = 0;             // the object's layer at the last sync
        bool ridersHeld = false;   // the last sync found world version and layer as before
    };
    struct BodyPose {
        b2Body* body;
        Rigidbody2D* rb;
        b2Vec2 writtenPos{};  // the body's pose when it was last written to the transform
        float writtenAngle = 0;
        int8_t frozen = 0;    // the frozen position axes
        bool agreed = false;  // the transform still holds that pose
    };
    std::vector<BodyEntry> bodyEntries;
    std::vector<BodyPose> bodyPoses;
    BodyPose* PoseRecordOf(const Rigidbody2D& rb);
    std::vector<Rigidbody2D*> sceneLeavers;
    // Side by side with `colliders` (same index): a collider riding its root body's own object,
    // checked since it was built, with the index of that body's entry.
    struct ColliderEntry {
        Collider2D* collider;
        int rides;  // -1: looked at every step
    };
    std::vector<ColliderEntry> colliderEntries;
    void SetRides(Collider2D& c, Rigidbody2D* rb);
    std::vector<Collider2D*> colliderScratch;
    std::map<PairKey, PairState> pairs;
    // Our own overlaps of kinematic triggers, in key order.
    struct ManualPair {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
    };
    std::vector<ManualPair> manual;
    std::vector<ManualPair> manualNow;
    std::vector<Rigidbody2D*> kinematicScratch;  // the kinematic bodies in the world, filled by WriteBack
    std::deque<Event> queue;
    std::vector<Event> deferredEnds;  // contacts lost to a rebuild; reported only if not found again
    int deferDepth = 0;
    bool dispatching = false;
    bool stepping = false;
    bool closing = false;
    bool forcesApplied = false;
    bool movesPending = false;  // a MovePosition or MoveRotation waits for the next step
    int frozenBodies = 0;       // bodies with a frozen position axis
    bool AnyFrozen() const { return frozenBodies != 0; }
    uint64_t matrixSeen = 0;
};

}  // namespace engine
