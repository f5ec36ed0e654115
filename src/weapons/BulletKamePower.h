#pragma once
// The charged blast: sized by its charge; bigger charges hit harder-looking.
#include "weapons/BaseBullet.h"

namespace game {

class BulletKamePower : public BaseBullet {
public:
    using BaseBullet::Active;  // the plain launch stays callable beside this kind's own
    float percentCharge = 1;  // 0.5 .. 1

    virtual void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed, float percent,
                        engine::GameObject* parent = nullptr);
    void OnContact(engine::Collider2D& other) override;
    void SpawnHitEffect() override;
};

}  // namespace game
