#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its own
// object or a parent; without one it is a static collider that follows its own transform.
// Shape changes (size, radius, offset, trigger flag) rebuild the fixture at once, so queries
// made right after see the new shape; contacts that survive a rebuild are not reported again.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/HierarchyPose.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
};

// The shape in the collider object's own space, before its offset.
struct ShapeDesc2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 size{1, 1};
    float radius = 0.5f;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    // The body it moves with; null for a static collider or while it is not in the world.
    Rigidbody2D* attachedRigidbody() const { return attachedTo_; }
    // True while it has a fixture in a physics world (active, enabled, in a scene).
    bool IsInWorld() const { return fixture_ != nullptr; }
    // World-space box around the fixture; empty (zero) when not in the world.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Whether a reported contact with `other` is currently going on.
    bool IsTouching(const Collider2D& other) const;

    virtual ShapeDesc2D Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Configure(const Json& fields) override;

protected:
    // Subclasses call this after changing their shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    Vector2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    // Binding to the world, managed by PhysicsWorld.
    uint64_t serial_;
    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* attachedTo_ = nullptr;
    int cachedLayer_ = 0;
    Affine2 cachedShapeMatrix_{};
    Vector2 cachedPos_{};
    float cachedRot_ = 0;
    // What its body, shape and pose were last checked against: on a root body, the hierarchy's
    // local values without the root's own pose (the body moving leaves the shape where it is on
    // it); anywhere else, its world version.
    HierarchyPose seen_;
    uint32_t seenVersion_ = 0;
    bool seenByVersion_ = false;
    // On its root body's own object and checked since it was built: while the body's world
    // version holds, so does the collider's hierarchy (the world's list of colliders keeps the body beside it).
    bool ridesBody_ = false;
};

}  // namespace engine
