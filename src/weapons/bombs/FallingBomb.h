#pragma once
// Bombs dropped from above the camera: the soldier's bomb strike (BombSupportSkill) and the
// survival mode's support bomb (BombSupportSurvival). A bomb has no motion of its own and falls
// by gravity; at its first contact it blasts every enemy within 2.5 units (on its victim layers,
// at most 10 colliders, each unit once) with its plain damage, shows the bomb explosion, shakes
// the camera and returns to its pool. The skill's bomb falls through upper floors (colliders
// tagged "Ground Upstairs"); the survival bomb goes off at any contact.
#include "weapons/BaseBullet.h"

namespace game {

class FallingBomb : public BaseBullet {
public:
    static constexpr float kBlastRadius = 2.5f;
    static constexpr int kMaxVictims = 10;
    static constexpr float kShakeAmount = 0.15f, kShakeDuration = 0.35f;

    int layerVictim = 0;  // authored
    float damage = 0;

    // The bullet's own Active stays in sight beside the bomb's.
    using BaseBullet::Active;
    // Stores the damage, places the bomb at (x, y, 0) under `parent` (none: the scene root),
    // at rest, and shows it.
    void Active(engine::Vector2 position, float damage, engine::GameObject* parent = nullptr);
    // Blasts what is in reach and goes back to the pool. Answers the number of units struck.
    int Explode();

    void Move() override {}
    // Only the lifetime and the bottom of the screen end a falling bomb: it starts above the top.
    void TrackingDeactive() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;

protected:
    // A contact the bomb falls through.
    virtual bool PassesThrough(const engine::Collider2D& /*other*/) const { return false; }
};

class BombSupportSkill : public FallingBomb {
protected:
    bool PassesThrough(const engine::Collider2D& other) const override;
};

class BombSupportSurvival : public FallingBomb {};

}  // namespace game
