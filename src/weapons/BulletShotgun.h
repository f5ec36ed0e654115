#pragma once
// The shotgun's blast: flies `distance` from where it was fired, damaging every unit it passes
// (once per contact), and shows no impact.
#include "weapons/BaseBullet.h"

namespace game {

class BulletShotgun : public BaseBullet {
public:
    float distance = 3;
    engine::Vector2 startPoint;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                engine::GameObject* parent = nullptr) override;
    void TrackingDeactive() override;
    void OnContact(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
