#pragma once
// The bomber's bomb: no motion of its own, it tumbles down under gravity from a random push
// and spin and bursts on whatever it meets.
#include "weapons/BaseBullet.h"

namespace game {

class Bomb : public BaseBullet {
public:
    static constexpr float kPush = 1000;
    static constexpr float kSpin = 250;

    void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                engine::GameObject* parent = nullptr) override;
    void Move() override {}
};

}  // namespace game
