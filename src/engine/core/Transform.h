#pragma once
// Position, rotation, scale and flip of a game object, relative to its parent.
// Flip is a rotation of 180 degrees about the vertical axis: it mirrors the object's right
// axis (and its children's), which is how units face left.
// The local matrix and the world matrix are kept once worked out: a local change marks the
// object's world matrix, and every one below it, as out of date (a reparent does the same).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// 2D affine map: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    Transform* root() const;

    // Local values.
    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p);
    float localZ() const { return z_; }
    void SetLocalZ(float z);
    float localRotation() const { return rotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float degrees);
    Vector2 localScale() const { return scale_; }
    void SetLocalScale(Vector2 s);
    bool localFlip() const { return flip_; }
    void SetLocalFlip(bool flip);

    // World values.
    Vector2 position() const;
    void SetPosition(Vector2 world);
    Vector3 position3() const { return {position(), z()}; }
    float z() const;
    float rotation() const;  // screen angle (degrees) of the world right axis
    void SetRotation(float worldDegrees);
    bool flipped() const;   // the world right axis points left
    Vector2 right() const;  // unit world direction of the local x axis
    Vector2 up() const;
    Vector2 lossyScale() const;

    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    Vector2 TransformDirection(Vector2 local) const { return LocalToWorld().ApplyVector(local).Normalized(); }
    void Translate(Vector2 worldDelta) { SetPosition(position() + worldDelta); }

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const { return World(); }

    // Counts the times the world matrix was worked out, after bringing it up to date: it changes
    // whenever the world pose may have changed (this object's values, a parent's, a new parent),
    // so an unchanged count means the world matrix is the one read when it was last taken.
    uint32_t worldVersion() const {
        if (worldDirty_) World();
        return worldVersion_;
    }

private:
    friend class GameObject;
    const Affine2& Local() const;
    const Affine2& World() const;
    // This transform's world values and all below it are out of date.
    void WorldChanged();
    void LocalChanged() {
        localDirty_ = true;
        WorldChanged();
    }
    void ParentChanged() { WorldChanged(); }

    GameObject* owner_;
    Vector2 localPosition_{};
    float z_ = 0;
    float rotation_ = 0;
    Vector2 scale_{1, 1};
    bool flip_ = false;
    // Kept values. An out-of-date world matrix means every world matrix below it is out of date
    // too, so marking stops at one that already is.
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;
    mutable float worldZ_ = 0;
    mutable uint32_t worldVersion_ = 0;
    mutable Affine2 local_;
    mutable Affine2 world_;
};

}  // namespace engine
