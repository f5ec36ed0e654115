/*
 * Sends a blast over a set distance that damages the units it touches without stopping at them.
 */
#include "weapons/BulletShotgun.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "units/BaseUnit.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletShotgun::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    distance = engine::ReadAmount(fields, "distance", distance);
}

void BulletShotgun::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                           engine::GameObject*) {
    BaseBullet::Active(std::move(attack), releasePoint, speed, nullptr);
    // Read after the base launch, so the distance counts from where the blast then stands.
    startPoint = transform().position();
}

void BulletShotgun::TrackingDeactive() {
    // With a distance of 3, a blast fired along x from 2 ends at the first check that finds it at
    // 5 or beyond.
    if (engine::Vector2::Distance(startPoint, transform().position()) >= distance) Deactive();
}

void BulletShotgun::OnContact(engine::Collider2D& other) {
    if (!attackData) return;
    // The blast is not ended here; that is left to TrackingDeactive.
    if (BaseUnit* victim = VictimRules::PlayerSide(other.gameObject())) victim->TakeDamage(*attackData);
}

}  // namespace game
