/*
 * Weaves a shot about a straight line that startPos follows, and ends it at its first victim.
 */
#include "weapons/BulletSpider.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "units/BaseUnit.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletSpider::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    amplitude = engine::Read<float>(fields, "amplitude", amplitude);
    rate = engine::Read<float>(fields, "rate", rate);
}

void BulletSpider::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                          engine::GameObject*) {
    BaseBullet::Active(std::move(attack), releasePoint, speed, nullptr);
    startPos = releasePoint.position();
}

void BulletSpider::Move() {
    // Only startPos advances along the line; the position is set afresh from it, so the sideways
    // offset does not add up from step to step.
    startPos += transform().right() * (moveSpeed * engine::Time::deltaTime());
    // The phase comes from the game clock, not from the launch. A rate of 0.5 gives sin(2 * time),
    // a full wave in about 3.14 s; a rate of 0 gives a straight flight and avoids dividing by
    // zero.
    float wave = rate != 0 ? std::sin(static_cast<float>(engine::Time::time()) / rate) : 0;
    transform().SetPosition(startPos + transform().up() * (amplitude * wave));
}

void BulletSpider::OnContact(engine::Collider2D& other) {
    BaseUnit* victim = attackData ? VictimRules::EnemySide(other.gameObject()) : nullptr;
    // A contact with anything else neither stops the shot nor shows an effect.
    if (victim == nullptr) return;
    victim->TakeDamage(*attackData);
    SpawnHitEffect();
    Deactive();
}

}  // namespace game
