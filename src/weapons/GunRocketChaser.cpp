/*
 * Launches a rocket with a blast radius from the gun's stats and a ready point found on the gun.
 * ReleaseBullet spends the round, completes the attack record and then hands it to the rocket with
 * both positions.
 */
#include "weapons/GunRocketChaser.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"
#include "profile/static/StatsAssets.h"
#include "weapons/BulletRocketChaser.h"
#include "weapons/ProjectilePools.h"

namespace game {

void GunRocketChaser::Configure(const engine::Json& fields) {
    BaseGun::Configure(fields);
    rocketReadyPosition = engine::Read<std::string>(fields, "rocketReadyPosition", rocketReadyPosition);
}

std::shared_ptr<const SO_GunStats> GunRocketChaser::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunRocketChaserStats>(path);
}

void GunRocketChaser::ReleaseBullet(AttackRecord attackData) {
    if (ConsumeAmmo(1) < 1) return;
    // Must precede the launch, which moves the record away. Without matching stats the record
    // keeps the radius it came with.
    if (auto* s = dynamic_cast<const SO_GunRocketChaserStats*>(baseStats.get()); s && attackData)
        attackData->radiusDealDamage = s->_radiusDealDamage;
    auto* rocket = dynamic_cast<BulletRocketChaser*>(TakeBullet());
    if (rocket != nullptr) {
        engine::GameObject* ready = gameObject()->FindDescendant(rocketReadyPosition);
        // With no descendant of that name, the fire point doubles as the ready point.
        engine::Vector2 readyPoint = ready ? ready->transform().position() : FirePoint().position();
        rocket->Active(std::move(attackData), FirePoint(), readyPoint, bulletSpeed, nullptr);
    }
    ActiveMuzzle();
}

}  // namespace game
