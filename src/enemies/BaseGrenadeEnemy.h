#pragma once
// A grenade thrown by an enemy: launched on a ballistic arc toward a point, it explodes on the
// first solid contact with anything but an enemy, hurting the soldier inside its radius with the
// blast falloff. It vanishes silently when it leaves the camera's rectangle.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "units/AttackData.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BaseGrenadeEnemy : public engine::Component {
public:
    static constexpr int kMaxVictims = 10;
    int layerVictim = -1;
    bool isExploding = false;
    AttackRecord attackData;
    std::string poolKey;

    // The launch speed that carries a body from `start` to `end` (same height) along `direction`
    // under gravity `g`; 0 when the direction cannot reach it (flat or backward).
    static float LaunchSpeed(engine::Vector2 start, engine::Vector2 end, engine::Vector2 direction, float g);

    void Awake() override;
    void Active(AttackRecord attack, engine::Vector2 startPoint, engine::Vector2 endPoint,
                engine::Vector2 throwDirection, engine::GameObject* parent);
    void Deactive();
    void Explode();
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BaseGrenadeEnemy"; }

private:
    engine::Rigidbody2D* rigid_ = nullptr;
    std::array<engine::Collider2D*, kMaxVictims> victims_{};
};

}  // namespace game
