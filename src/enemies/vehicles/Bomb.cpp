/*
 * Runs the base launch first, then clears its velocity and replaces it with a random push and a
 * fixed torque.
 */
#include "enemies/vehicles/Bomb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Bomb::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                  engine::GameObject* parent) {
    BaseBullet::Active(std::move(attack), releasePoint, speed, parent);
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    auto& rnd = engine::Random::Cosmetic();
    // A random height on the unit sphere shortens the push: 0 gives 1000, 0.6 gives 800.
    float z = rnd.Range(-1.0f, 1.0f);
    rb->AddForce(rnd.OnUnitCircle() * (std::sqrt(std::max(0.0f, 1 - z * z)) * kPush));
    rb->AddTorque(kSpin);
}

}  // namespace game
