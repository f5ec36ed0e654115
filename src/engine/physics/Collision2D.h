#pragma once
// What a solid contact report carries. Named from the receiver's point of view: `collider`
// and `rigidbody` are the other side's, `otherCollider` and `otherRigidbody` are the
// receiver's own.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;        // from the other side toward the receiver
    float separation = 0;  // negative while overlapping
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other side's collider
    Collider2D* otherCollider = nullptr;    // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;       // the other side's body, null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, null for a static collider
    Vector2 normal;                         // from the other side toward the receiver
    Vector2 relativeVelocity;               // the other side's velocity minus the receiver's
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;  // 0 in exit reports

    GameObject* gameObject() const;  // the other side's object
};

}  // namespace engine
