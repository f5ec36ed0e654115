/*
 * Holds a circle radius, reports it through Shape and requests a fixture rebuild when it changes.
 */
#include "engine/physics/CircleCollider2D.h"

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
    radius_ = ReadAmount(fields, "radius", radius_);
    // Runs last because it ends in ShapeChanged, which needs the new radius.
    Collider2D::Configure(fields);
}

}  // namespace engine
