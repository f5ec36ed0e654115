#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::root() const {
    return &owner_->root()->transform();
}

Affine2 Transform::LocalMatrix() const {
    float r = rotation_ * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // T * F * R * S
    Affine2 m{cs * scale_.x, sn * scale_.x, -sn * scale_.y, cs * scale_.y, localPosition_.x, localPosition_.y};
    if (flip_) {
        m.a = -m.a;
        m.c = -m.c;
    }
    return m;
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (Transform* p = parent(); p != nullptr; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vector2 Transform::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vector2 world) {
    Transform* p = parent();
    localPosition_ = p ? p->LocalToWorld().Inverse().Apply(world) : world;
}

float Transform::z() const {
    float z = z_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) z += p->z_;
    return z;
}

bool Transform::flipped() const {
    return LocalToWorld().Determinant() < 0;
}

Vector2 Transform::right() const {
    return LocalToWorld().ApplyVector({1, 0}).Normalized();
}
Vector2 Transform::up() const {
    return LocalToWorld().ApplyVector({0, 1}).Normalized();
}

float Transform::rotation() const {
    Vector2 r = LocalToWorld().ApplyVector({1, 0});
    return std::atan2(r.y, r.x) * kRad2Deg;
}

void Transform::SetRotation(float worldDegrees) {
    float rad = worldDegrees * kDeg2Rad;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    if (Transform* p = parent()) dir = p->LocalToWorld().Inverse().ApplyVector(dir);
    if (flip_) dir.x = -dir.x;
    rotation_ = std::atan2(dir.y, dir.x) * kRad2Deg;
}

Vector2 Transform::lossyScale() const {
    Affine2 m = LocalToWorld();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return {m.Determinant() < 0 ? -sx : sx, sy};
}

}  // namespace engine
