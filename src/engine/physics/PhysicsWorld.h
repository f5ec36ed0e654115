#pragma once
// The physics world of one scene (a scene service: scene.Service<PhysicsWorld>()).
// 1 unit = 1 metre. Contacts found during a step are buffered and reported after it; a
// collider that leaves the world (disabled, deactivated, destroyed, body taken out of the
// simulation) reports its exits at once, or at the end of the report pass under way.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct PhysicsWorldImpl;

class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Scene& scene() const;
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // Syncs moved transforms into the world, steps it, writes dynamic poses back and
    // delivers the step's contact reports.
    void Step(float dt);
    // Pushes transforms moved by code into the world without stepping (queries see them).
    void SyncTransforms();

    // Queries; see Physics2D for the meaning of each.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;
    int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* buffer,
                   int capacity) const;
    int OverlapCircleAll(Vector2 point, float radius, int layerMask, Collider2D** buffer, int capacity) const;
    int OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask, Collider2D** buffer, int capacity) const;
    int OverlapPointAll(Vector2 point, int layerMask, Collider2D** buffer, int capacity) const;

    int BodyCount() const;      // Box2D bodies, static collider bodies included
    int ColliderCount() const;  // colliders in the world

    // Component bindings (called by Rigidbody2D and Collider2D).
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void AttachBody(Rigidbody2D& body);
    void DetachBody(Rigidbody2D& body);
    void BodySettingsChanged(Rigidbody2D& body);
    void BodyTypeChanged(Rigidbody2D& body);
    void BodySimulatedChanged(Rigidbody2D& body);
    void BodyMassChanged(Rigidbody2D& body);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    PhysicsWorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

// The world of the collider's or body's scene (created on first use), or null outside a scene.
PhysicsWorld* WorldOf(const Component& component);
// The scene's world if it has one (never creates it); a look through the few live worlds.
PhysicsWorld* ExistingWorldOf(const Scene& scene);

}  // namespace engine
