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
    size_ = ReadVector2(fields, "size", size_);
    Collider2D::Configure(fields);
}

}  // namespace engine
