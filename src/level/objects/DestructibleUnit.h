#pragma once
// Scenery that takes hits like a unit: crates, barrels, charges. Destroyed, it shows its effect
// and, when it is a charge, hurts the enemies and other destructibles around it (never the
// soldier), so neighbouring charges go off in a chain. Its blast is dealt while it is going
// off rather than after, so the victims do not refuse it as coming from a dead attacker, and a
// charge already going off cannot be set off again, so the chain cannot come back round.
#include <array>

#include "foundation/GameEnums.h"
#include "units/BaseUnit.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DestructibleUnit : public BaseUnit {
public:
    static constexpr float kBlastRadius = 1.0f;
    static constexpr int kMaxVictims = 5;
    static constexpr float kTintTime = 0.1f;

    bool isDealDamageAround = false;
    int layerVictimExplode = 0;
    EffectObjectName destructEffect = EffectObjectName::ExplosionBomb;
    float yOffsetSpawnEffect = 0;
    bool isBlinkingEffect = false;
    std::array<engine::Collider2D*, kMaxVictims> victims{};

    bool IsGoingOff() const { return goingOff_; }

    void Start() override;
    void EffectTakeDamage() override;
    void Die() override;
    void TakeDamage(AttackData& attackData) override;
    // A plain value (a bomb) leaves it unharmed.
    void TakeDamage(float /*damage*/) override {}
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "DestructibleUnit"; }

private:
    engine::SpriteRenderer* render_ = nullptr;
    bool goingOff_ = false;
    bool started_ = false;
};

}  // namespace game
