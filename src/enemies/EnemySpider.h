#pragma once
// A creature that spits: approach, clear line, cooldown; no aim pose, no readiness wait.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemySpider : public EnemyShooter {
public:
    std::string bulletPrefab = "Bullet/bullet_spider";
    void Attack() override;
    void FrameStep() override;
    void ReleaseAttack() override;
    void SetCloseRange() override;
    void InitWeapon() override {}
    void InitSortingOrder() override {}
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
