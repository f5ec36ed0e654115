/*
 * Finds the other side's object through its collider, null without one.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
    return collider != nullptr ? collider->gameObject() : nullptr;
}

}  // namespace engine
