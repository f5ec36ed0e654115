/*
 * Stores each setting in a field and passes it on to the physics world or the Box2D body only
 * while the component is attached, so values set earlier wait in the fields. Getters of simulated
 * state prefer the live body, since the simulation changes it, and fall back to the stored value
 * or the transform. Forces act only on an existing body, while position and rotation targets are
 * recorded for the next step. Angles are degrees here and radians in Box2D, converted at each
 * crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

Rigidbody2D::Rigidbody2D() = default;

// Raising closing keeps Flush from dispatching contact reports while DetachBody runs on a
// half-destroyed component. The earlier value is put back, so a world that was already closing
// stays closing.
Rigidbody2D::~Rigidbody2D() {
    if (world_ != nullptr) {
        // Torn down without its hooks: leave quietly, colliders fall back to static bodies.
        PhysicsWorldImpl& w = world_->impl();
        bool wasClosing = w.closing;
        w.closing = true;
        world_->DetachBody(*this);
        w.closing = wasClosing;
    }
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = WorldOf(*this)) w->AttachBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_ != nullptr) world_->DetachBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (world_ != nullptr) world_->BodyTypeChanged(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (world_ != nullptr) world_->BodySimulatedChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

// The stored copy serves for when no body exists. On a sleeping body a nonzero velocity also wakes
// it, and Box2D ignores the call for static bodies.
void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_ != nullptr) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

// Stored in degrees, handed to Box2D in radians: 180 is kept as 180 and reaches the body as about
// 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (world_ != nullptr) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (world_ != nullptr) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (world_ != nullptr) world_->BodySettingsChanged(*this);
}

// Box2D reports a mass of 0 for static and kinematic bodies, so those answer with the stored mass.
// A dynamic body answers with its actual mass, which under automatic mass can differ from mass_.
float Rigidbody2D::mass() const {
    if (body_ != nullptr && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; mass <= 0 would let it through.
    // The previous mass stays in force.
    if (!(mass > 0)) {
        Log::Warning(Format("Rigidbody2D mass {0} refused on '{1}': it must be above 0",
                            {std::to_string(mass), gameObject() ? gameObject()->name() : std::string()}));
        return;
    }
    mass_ = mass;
    if (world_ != nullptr) world_->BodyMassChanged(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    autoMass_ = autoMass;
    if (world_ != nullptr) world_->BodyMassChanged(*this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::SetConstraints(int constraints) {
    // The mask drops bits that name no constraint: 12 (8 + 4) is stored as 4, rotation only.
    constraints_ = constraints & kFreezeAll;
    if (world_ != nullptr) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Touches only the rotation bit, so frozen axes survive: 3 becomes 7 when freezing, and 7 goes
    // back to 3 when releasing.
    SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (world_ != nullptr) world_->BodySettingsChanged(*this);
}

// Without a body the push is dropped, not kept for later. An impulse changes the velocity at once,
// while a force accumulates on the body and acts during the next step. Both wake a sleeping body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        return;
    }
    // Tells the world that this step has forces to clear. Without the flag the force would stay on
    // the body and push again in later steps. Impulses leave nothing to clear, so their branch
    // returns before this.
    world_->impl().ForceApplied();
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
        return;
    }
    world_->impl().ForceApplied();
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (body_ == nullptr) return;
    // GetWorldVector rotates without translating: on a body turned 90 degrees, a local (1, 0)
    // pushes along world (0, 1). AddForce then handles the mode.
    AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
        return;
    }
    world_->impl().ForceApplied();
    body_->ApplyTorque(torque, true);
}

// With a body this only records the target, so position() keeps its old value until the world
// steps, and a second call before then replaces the first. Without a body no step would pick the
// target up, so the transform moves immediately.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (body_ == nullptr) {
        transform().SetPosition(position);
        return;
    }
    movePosition_ = position;
    hasMovePosition_ = true;
    world_->impl().movesPending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (body_ == nullptr) {
        transform().SetRotation(degrees);
        return;
    }
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
    world_->impl().movesPending = true;
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position();
}
float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

// A component without a body counts as awake, so IsAwake() alone does not prove that a body
// exists; HasBody() does.
bool Rigidbody2D::IsSleeping() const {
    return body_ != nullptr && !body_->IsAwake();
}
// Box2D zeroes a body's velocities and accumulated forces when it is put to sleep, so WakeUp()
// does not resume the earlier motion.
void Rigidbody2D::Sleep() {
    if (body_ != nullptr) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_ != nullptr) body_->SetAwake(true);
}

namespace {
// Accepts the enum's number or its exact, case-sensitive name. An integer outside 0 to 2 or an
// unknown name yields the fallback, which Configure passes as the current type.
RigidbodyType2D ReadBodyType(const Json& j, RigidbodyType2D fallback) {
    if (j.is_number_integer()) {
        int v = ReadJsonNumber<int>(j);
        if (v >= 0 && v <= 2) return static_cast<RigidbodyType2D>(v);
        return fallback;
    }
    std::string s = j.get<std::string>();
    if (s == "Dynamic") return RigidbodyType2D::Dynamic;
    if (s == "Kinematic") return RigidbodyType2D::Kinematic;
    if (s == "Static") return RigidbodyType2D::Static;
    return fallback;
}

// Takes a bit mask or a list of names that are combined: FreezePositionX with FreezeRotation gives
// 1 | 4 = 5. Unknown names add nothing, and an empty list clears all constraints.
int ReadConstraints(const Json& j) {
    if (j.is_number_integer()) return ReadJsonNumber<int>(j) & kFreezeAll;
    int out = 0;
    for (const auto& item : j) {
        std::string s = item.get<std::string>();
        if (s == "FreezePositionX")
            out |= kFreezePositionX;
        else if (s == "FreezePositionY")
            out |= kFreezePositionY;
        else if (s == "FreezeRotation")
            out |= kFreezeRotation;
        else if (s == "FreezePosition")
            out |= kFreezePosition;
        else if (s == "FreezeAll")
            out |= kFreezeAll;
    }
    return out;
}
}  // namespace

void Rigidbody2D::Configure(const Json& fields) {
    if (auto it = fields.find("bodyType"); it != fields.end()) SetBodyType(ReadBodyType(*it, type_));
    // Read after bodyType, so it wins when both are present: false selects Dynamic even if
    // bodyType said Static.
    if (auto it = fields.find("isKinematic"); it != fields.end()) SetIsKinematic(it->get<bool>());
    SetSimulated(Read<bool>(fields, "simulated", simulated_));
    SetUseAutoMass(Read<bool>(fields, "useAutoMass", autoMass_));
    if (fields.contains("mass")) SetMass(ReadAmount(fields, "mass", 1.0f));
    // linearDrag takes precedence over drag, and with neither present the current value is kept.
    SetDrag(ReadAmount(fields, "linearDrag", ReadAmount(fields, "drag", drag_)));
    SetAngularDrag(ReadAmount(fields, "angularDrag", angularDrag_));
    SetGravityScale(Read<float>(fields, "gravityScale", gravityScale_));
    if (auto it = fields.find("constraints"); it != fields.end()) SetConstraints(ReadConstraints(*it));
    // Must follow constraints, which replaces the whole mask, while this changes one bit:
    // constraints 3 with freezeRotation true ends as 7.
    if (auto it = fields.find("freezeRotation"); it != fields.end()) SetFreezeRotation(it->get<bool>());
    // Only the name "Continuous" or the number 1 turns this on; another string or number turns it
    // off, and a missing field leaves it alone.
    if (auto it = fields.find("collisionDetectionMode"); it != fields.end())
        SetContinuous(it->is_string() ? it->get<std::string>() == "Continuous" : ReadJsonNumber<int>(*it) == 1);
    if (auto it = fields.find("velocity"); it != fields.end()) SetVelocity(ReadVector2(*it));
    SetAngularVelocity(Read<float>(fields, "angularVelocity", angularVelocity_));
}

}  // namespace engine
