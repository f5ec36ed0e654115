#pragma once
// A circle collider: `radius` in the object's own space, scaled by the larger axis scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeDesc2D Shape() const override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "CircleCollider2D"; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
