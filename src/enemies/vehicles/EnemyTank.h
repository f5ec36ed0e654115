#pragma once
// The tank: patrols long legs, never approaches, never stunned nor struck by melee, and fires a
// straight shell whenever it has a clear line of fire. Explodes when it dies.
#include <string>

#include "enemies/BaseEnemy.h"

namespace game {

class EnemyTank : public BaseEnemy {
public:
    static constexpr float kShellSpeed = 5;
    static constexpr float kFirstPatrolStep = 2;
    static constexpr float kMinPatrolLeg = 2, kMaxPatrolLeg = 4.5f;

    std::string bulletPrefab = "Bullet/bullet_tank";
    std::string muzzlePrefab, dustMuzzlePrefab;
    std::string firePointName = "FirePoint", muzzlePointName = "MuzzlePoint";
    // The artillery fires without a line of fire.
    bool requiresLineOfFire = true;
    int shotsFired = 0;
    engine::GameObject* firePoint() const { return firePoint_; }

    void Attack() override;
    using BaseEnemy::TakeDamage;
    void TakeDamage(AttackData& attackData) override;
    void Renew() override;
    void StartDie() override;
    void ReleaseAttack() override;
    void SetColliderLayers(bool isActive) override;
    void InitPatrolPoint() override;
    void SetDestinationPatrol(bool isMoveForward) override;
    void ActiveMuzzle();
    void Awake() override;
    void Configure(const engine::Json& fields) override;

protected:
    engine::GameObject *firePoint_ = nullptr, *muzzlePoint_ = nullptr, *muzzle_ = nullptr, *dustMuzzle_ = nullptr;
};

}  // namespace game
