#pragma once
// The sniper rifles' shot: it passes through up to three victims, each taking 15 % less than
// the one before of what is left in the shared record (100, 85, 59.5 %), and ends at the third.
#include "weapons/BaseBullet.h"

namespace game {

class BulletPiercing : public BaseBullet {
public:
    static constexpr int kMaxVictims = 3;
    static constexpr float kDecayPerVictim = 0.15f;
    int hitEnemies = 0;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                engine::GameObject* parent = nullptr) override;
    void OnContact(engine::Collider2D& other) override;
};

}  // namespace game
