/*
 * Holds a box size, reports it through Shape and requests a fixture rebuild when it changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/resources/JsonUtil.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ShapeDesc2D BoxCollider2D::Shape() const {
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Box;
    d.size = size_;
    return d;
}

void BoxCollider2D::Configure(const Json& fields) {
    Vector2 size = ReadVector2(fields, "size", size_);
    if (size.x < 0 || size.y < 0)
        throw Json::type_error::create(302, "size must not be below 0, not " + fields.at("size").dump(),
                                       &fields.at("size"));
    // Stored after the check, so a rejected size changes nothing, and before the base call, whose
    // closing ShapeChanged needs it.
    size_ = size;
    Collider2D::Configure(fields);
}

}  // namespace engine
