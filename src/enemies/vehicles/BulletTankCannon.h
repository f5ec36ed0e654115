#pragma once
// The artillery's lobbed shell: launched at the speed that carries it, under gravity, to the
// horizontal distance of its target, turning its nose toward the target point on the way; on
// any contact it bursts and hurts the soldiers in its radius with the blast falloff.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "weapons/BaseBullet.h"

namespace engine {
class Transform;
}

namespace game {

class BulletTankCannon : public BaseBullet {
public:
    using BaseBullet::Active;  // the plain launch stays callable beside this kind's own
    static constexpr float kTurnRate = 4;
    static constexpr int kMaxVictims = 5;

    std::string soundExplode = "sfx_explosive";
    int layerVictim = 0;
    engine::Vector2 destinationRocket{};

    // The launch speed that carries a shell thrown at `angle` (radians above the horizontal)
    // over the horizontal distance `d` and a height offset `y` under gravity `g`; 0 when the
    // throw cannot get there.
    static float CalculateLaunchSpeed(float d, float y, float g, float angle);

    virtual void Active(AttackRecord attack, const engine::Transform& startPoint, const engine::Transform& endPoint,
                        engine::Vector2 throwDirection, engine::GameObject* parent = nullptr);
    void Move() override;
    void OnContact(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;

protected:
    void Launch(engine::Vector2 start, engine::Vector2 throwDirection);
    // The explosion's feedback: effect, shake and `soundExplode`.
    void Burst();
    std::array<engine::Collider2D*, kMaxVictims> victims{};
};

}  // namespace game
