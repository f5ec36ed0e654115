#pragma once
// Enemy rockets (helicopter, bazooka): straight for `delayBeforeChase`, then turning toward
// their target for `timeOutChase` seconds, then straight on their last heading.
#include "weapons/BaseBullet.h"

namespace game {

class HomingMissile : public BaseBullet {
public:
    float turnSpeed = 3;
    float delayBeforeChase = 0.3f;
    float delaySeek = 0.01f;
    float timeOutChase = 2.5f;
    float timer = 0, timerSeek = 0, countTimeOutChase = 0;

    void Move() override;
    void Deactive() override;
    // Turns the rocket by index x 45 degrees about the screen axis.
    void Rotate(int index);
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
