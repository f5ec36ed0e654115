#pragma once
// The tank boss's cannon rocket: lobbed like the artillery shell, it hurts only the soldier it
// touches, and its end always tells the boss whether it hit. A rocket lost off screen or to old
// age counts as a miss, so the boss goes on fighting.
#include "enemies/vehicles/BulletTankCannon.h"

namespace game {

class RocketBossMegatank : public BulletTankCannon {
public:
    bool isHitPlayer = false;

    void Active(AttackRecord attack, const engine::Transform& startPoint, const engine::Transform& endPoint,
                engine::Vector2 throwDirection, engine::GameObject* parent = nullptr) override;
    void OnContact(engine::Collider2D& other) override;
    void Deactive() override;

private:
    bool reported_ = true;
};

}  // namespace game
