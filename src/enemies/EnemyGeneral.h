#pragma once
// The officer: shoots without waiting for a clear line or a settled aim, and throws a grenade
// whenever his bullets have missed the soldier for `timeSwitchGrenade` seconds.
#include "enemies/EnemyShooter.h"

namespace game {

class EnemyGeneral : public EnemyThrower {
public:
    float timeSwitchGrenade = 3;
    float timeCheckThrowGrenade = 0;
    void Awake() override;
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void SetTarget(BaseUnit* unit) override;
    void TrackAimPoint() override;
    // One of his bullets hit the soldier.
    void OnShootHitPlayer() { timeCheckThrowGrenade = Now(); }
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
