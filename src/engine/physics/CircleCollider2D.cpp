#include "engine/physics/CircleCollider2D.h"

#include <limits>

#include "engine/resources/JsonUtil.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ShapeDesc2D CircleCollider2D::Shape() const {
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Circle;
    d.radius = radius_;
    return d;
}

void CircleCollider2D::Configure(const Json& fields) {
    radius_ = ReadInRange(fields, "radius", radius_, 0.0f, std::numeric_limits<float>::max());
    Collider2D::Configure(fields);
}

}  // namespace engine
