/*
 * Steers the missile, then lets the base class move it. Timers take Move through a delay, a chase
 * and a final straight run; Deactive resets the two that choose the phase, so a reused missile
 * starts again with the delay.
 */
#include "weapons/HomingMissile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void HomingMissile::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    turnSpeed = engine::ReadAmount(fields, "turnSpeed", turnSpeed);
    delayBeforeChase = engine::Read<float>(fields, "delayBeforeChase", delayBeforeChase);
    delaySeek = engine::Read<float>(fields, "delaySeek", delaySeek);
    timeOutChase = engine::ReadAmount(fields, "timeOutChase", timeOutChase);
}

void HomingMissile::Move() {
    float dt = engine::Time::deltaTime();
    if (timer < delayBeforeChase) {
        timer += dt;
    } else if (engine::GameObject* t = target.Get(); t != nullptr && countTimeOutChase < timeOutChase) {
        // Chase time runs only while there is a target.
        countTimeOutChase += dt;
        timerSeek += dt;
        // With a delay of 0.01, a 60 Hz frame of about 0.017 s turns the missile every time, while
        // 240 Hz frames need three.
        if (timerSeek > delaySeek) {
            timerSeek = 0;
            TurnToward(t->transform().position() - transform().position(), turnSpeed * dt);
        }
    }
    BaseBullet::Move();
}

void HomingMissile::Deactive() {
    timer = 0;
    countTimeOutChase = 0;
    BaseBullet::Deactive();
}

void HomingMissile::Rotate(int index) {
    transform().SetRotation(transform().rotation() + static_cast<float>(index) * 45.0f);
}

}  // namespace game
