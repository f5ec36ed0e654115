#pragma once
// The flamethrower: he lights his flame when the soldier comes into his far circle and walks in
// with it; the flame does the damage. It goes out when the soldier leaves or dies.
#include "enemies/BaseEnemy.h"

namespace game {

class EnemyFlame;

class EnemyFire : public BaseEnemy {
public:
    std::string fireName = "Fire";
    EnemyFlame* fire = nullptr;
    void Awake() override;
    void Start() override;
    void LoadScriptableObject() override;
    void Attack() override;
    void Deactive() override;
    void SetCloseRange() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;
    void PlayAnimationShoot(int trackIndex) override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
