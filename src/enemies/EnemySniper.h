#pragma once
// The sniper: a long rifle with a laser sight at range, a knife when the soldier comes inside his
// near circle. He never walks toward the soldier and loses him the moment he leaves the far circle.
#include "enemies/EnemyShooter.h"

namespace game {

class BaseMeleeWeaponEnemy;
class WindBlade;

class EnemySniper : public EnemyShooter {
public:
    std::vector<std::string> knifePrefabs;
    std::string windEffectName = "WindEffect";
    BaseMeleeWeaponEnemy* knife = nullptr;
    WindBlade* windEffect = nullptr;
    bool isUsingGun = true;
    bool flagKnife = false;
    float lastTimeKnife = -1000;
    void SwitchWeapon(bool useGun);
    void Awake() override;
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void TakeDamage(AttackData& attackData) override;
    using EnemyShooter::TakeDamage;
    void Renew() override;
    void LoadScriptableObject() override;
    void FrameStep() override;
    void InitWeapon() override;
    void InitSortingOrder() override;
    void SetCloseRange() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;
    void TrackAimPoint() override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
