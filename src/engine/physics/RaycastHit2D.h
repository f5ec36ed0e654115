#pragma once
// One line-cast result. Empty (false) when nothing was hit.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length

    explicit operator bool() const { return collider.IsValid(); }
};

}  // namespace engine
