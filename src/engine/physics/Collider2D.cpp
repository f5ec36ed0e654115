/*
 * Ties a collider's settings to its Box2D fixture. OnEnable and OnDisable leave joining and
 * leaving to PhysicsWorld, which manages the pointers tested here. Offset, trigger and shape
 * changes rebuild the fixture, while friction, bounciness and density are written to the live one.
 * Without a fixture the setters just store the value.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {
// Counts up from 1, so a collider can be told apart by number even if a later one reuses its
// address.
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Collider2D::Collider2D() : serial_(NextSerial()) {}

Collider2D::~Collider2D() {
    // Normally the collider has left in OnDisable; an object torn down without its hooks
    // leaves quietly (nothing may be told about a half-destroyed collider).
    if (world_ != nullptr) {
        PhysicsWorldImpl& w = world_->impl();
        w.DestroyFixture(*this);
        w.Unregister(*this);
        w.DropEventsOf(serial_);
    }
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = WorldOf(*this)) w->AttachCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) world_->DetachCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (world_ != nullptr && fixture_ != nullptr) world_->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    // Only the fixture gets the floor: -1 acts as 0 but still reads back as -1.
    if (fixture_ != nullptr) fixture_->SetFriction(std::max(friction, 0.0f));
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (fixture_ != nullptr) fixture_->SetRestitution(std::max(bounciness, 0.0f));
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    if (fixture_ == nullptr) return;
    fixture_->SetDensity(std::max(density, 0.0f));
    // Box2D does not update a body's mass when a fixture's density changes, so the world is told.
    if (attachedTo_ != nullptr && world_ != nullptr) world_->BodyMassChanged(*attachedTo_);
}

Bounds2D Collider2D::bounds() const {
    if (fixture_ == nullptr) return {};
    b2AABB box;
    // Computed from the current transform, without the margin Box2D adds to its broad-phase boxes.
    // Boxes and circles have a single child, index 0.
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return fixture_ != nullptr && fixture_->TestPoint(ToB2(worldPoint));
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return world_ != nullptr && world_ == other.world_ && world_->IsTouching(*this, other);
}

void Collider2D::Configure(const Json& fields) {
    offset_ = ReadVector2(fields, "offset", offset_);
    isTrigger_ = Read<bool>(fields, "isTrigger", isTrigger_);
    density_ = Read<float>(fields, "density", density_);
    if (auto it = fields.find("sharedMaterial"); it != fields.end() && it->is_object()) {
        friction_ = Read<float>(*it, "friction", friction_);
        bounciness_ = Read<float>(*it, "bounciness", bounciness_);
    }
    // Top-level values win over the material, since each read falls back to the stored value:
    // material 0.2 with top-level 0.6 gives 0.6.
    friction_ = Read<float>(fields, "friction", friction_);
    bounciness_ = Read<float>(fields, "bounciness", bounciness_);
    if (fields.contains("enabled")) SetEnabled(Read<bool>(fields, "enabled", enabled()));
    // The fields above were set without their setters, so this one rebuild covers them all,
    // including a subclass's size or radius.
    ShapeChanged();
}

}  // namespace engine
