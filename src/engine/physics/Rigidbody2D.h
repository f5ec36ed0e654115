#pragma once
// A 2D rigid body on the component's object. Its colliders are those on the object and its
// children that have no nearer body. Dynamic bodies are moved by the simulation and write
// their pose back to the transform after each step; moving the transform by code teleports
// the body (velocity is kept). Kinematic bodies move only by their velocity, MovePosition
// or their transform. Values set while the object is inactive are kept and applied when the
// body is created.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Bit flags, combinable.
enum RigidbodyConstraints2D : int {
    kConstraintNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // Off takes the body out of the simulation: no contacts, no queries, no motion.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // With automatic mass the colliders' areas and densities decide; otherwise the set mass is
    // spread over the colliders' shapes.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool autoMass);
    Vector2 worldCenterOfMass() const;

    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision detection for fast movers.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool continuous);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves to the point (or angle, degrees) during the next step, sweeping through contacts.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    Vector2 position() const;
    float rotation() const;  // degrees

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();
    bool HasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "Rigidbody2D"; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool autoMass_ = false;
    int constraints_ = kConstraintNone;
    bool continuous_ = false;

    // Binding to the world, managed by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vector2 cachedPos_{};
    float cachedRot_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_{};
    float moveRotation_ = 0;
    Vector2 stepStartPos_{};
    Vector2 savedVelocity_{};
    float savedAngular_ = 0;
};

}  // namespace engine
