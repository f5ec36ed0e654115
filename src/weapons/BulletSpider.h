#pragma once
// The spider's weaving shot: a sine wave about its line of flight; it only ever hits the player.
#include "weapons/BaseBullet.h"

namespace game {

class BulletSpider : public BaseBullet {
public:
    float amplitude = 0.5f;
    float rate = 0.5f;
    engine::Vector2 startPos;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                engine::GameObject* parent = nullptr) override;
    void Move() override;
    void OnContact(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
