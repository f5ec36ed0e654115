/*
 * Works out local and world matrices on demand and keeps them until a value changes. Setters store
 * the new value and mark matrices out of date, down through the children; getters go through
 * World(), which rebuilds what is stale from the parent chain. World setters convert their
 * argument into the parent's space and hand it to the local setters, so marking happens in one
 * place.
 */
#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    // A collapsed matrix, such as one with a scale of 0, has no inverse. The identity is returned,
    // so points pass through unchanged instead of becoming infinite or NaN.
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

namespace {
// The same bits: a setter given what is already there changes nothing (-0 and 0 differ).
bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
}  // namespace

void Transform::SetLocalPosition(Vector2 p) {
    if (Same(p.x, localPosition_.x) && Same(p.y, localPosition_.y)) return;
    localPosition_ = p;
    // Position only fills the translation part, so a current local matrix is patched without new
    // sines and cosines. A stale one picks the position up when Local() rebuilds it.
    if (!localDirty_) {
        local_.tx = p.x;
        local_.ty = p.y;
    }
    WorldChanged();
}

void Transform::SetLocalZ(float z) {
    if (Same(z, z_)) return;
    z_ = z;
    // Z shares the world flag with the matrix, so a change of z alone also raises worldVersion.
    WorldChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, rotation_)) return;
    rotation_ = degrees;
    LocalChanged();
}

void Transform::SetLocalScale(Vector2 s) {
    if (Same(s.x, scale_.x) && Same(s.y, scale_.y)) return;
    scale_ = s;
    LocalChanged();
}

void Transform::SetLocalFlip(bool flip) {
    if (flip == flip_) return;
    flip_ = flip;
    LocalChanged();
}

void Transform::WorldChanged() {
    // Stopping here relies on World() bringing the parents up to date before it clears a flag.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : owner_->children()) child->transform().WorldChanged();
}

const Affine2& Transform::Local() const {
    if (localDirty_) {
        float r = rotation_ * kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // T * F * R * S
        Affine2 m{cs * scale_.x, sn * scale_.x, -sn * scale_.y, cs * scale_.y, localPosition_.x, localPosition_.y};
        // The flip comes after the rotation and negates the x row: at 30 degrees the right axis
        // ends up at 150.
        if (flip_) {
            m.a = -m.a;
            m.c = -m.c;
        }
        local_ = m;
        localDirty_ = false;
    }
    return local_;
}

Affine2 Transform::LocalMatrix() const {
    return Local();
}

const Affine2& Transform::World() const {
    if (worldDirty_) {
        // The parent's values first, so no world matrix is kept below an out-of-date one.
        Transform* up = parent();
        if (up != nullptr) up->World();
        // Multiplied from this object upwards, in the order the values have always been summed.
        Affine2 m = Local();
        float z = z_;
        for (Transform* p = up; p != nullptr; p = p->parent()) {
            m = p->Local() * m;
            // Z values simply add up along the chain; scale and rotation do not touch them.
            z += p->z_;
        }
        world_ = m;
        worldZ_ = z;
        worldDirty_ = false;
        ++worldVersion_;
    }
    return world_;
}

Vector2 Transform::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vector2 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->World().Inverse().Apply(world) : world);
}

float Transform::z() const {
    World();
    return worldZ_;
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

// Turns the wanted world direction into the parent's space, then undoes this object's own flip.
// With no parent, a flip and a wanted angle of 0, the direction (1, 0) becomes (-1, 0) and the
// local rotation 180; the flip then points the right axis back to 0.
void Transform::SetRotation(float worldDegrees) {
    float rad = worldDegrees * kDeg2Rad;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    if (Transform* p = parent()) dir = p->LocalToWorld().Inverse().ApplyVector(dir);
    if (flip_) dir.x = -dir.x;
    SetLocalRotation(std::atan2(dir.y, dir.x) * kRad2Deg);
}

Vector2 Transform::lossyScale() const {
    Affine2 m = LocalToWorld();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // Axis lengths carry no sign, so a mirrored matrix is reported as a negative x scale,
    // whichever axis was mirrored.
    return {m.Determinant() < 0 ? -sx : sx, sy};
}

}  // namespace engine
