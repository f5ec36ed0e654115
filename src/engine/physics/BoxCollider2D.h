#pragma once
// A box collider: `size` in the object's own space, scaled with its transform.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    ShapeDesc2D Shape() const override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "BoxCollider2D"; }

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
