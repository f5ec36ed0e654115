#pragma once
// A melee soldier: a knife chosen by map, the swing trail, and the strike that lands on every
// unit inside the near circle when the strike animation raises its event.
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"

namespace game {

class BaseMeleeWeaponEnemy;
class WindBlade;

class EnemyStriker : public BaseEnemy {
public:
    std::vector<std::string> knifePrefabs;
    std::string windEffectName = "WindEffect";
    BaseMeleeWeaponEnemy* knife = nullptr;
    WindBlade* windEffect = nullptr;
    bool flagKnife = false;
    float minCloseRange = 1, maxCloseRange = 1.6f;

    void Awake() override;
    void InitWeapon() override;
    void InitSortingOrder() override;
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void Renew() override;
    void Active(const EnemySpawnData& spawnData) override;
    using BaseEnemy::Active;
    void SetCloseRange() override;
    void Configure(const engine::Json& fields) override;

protected:
    BaseMeleeWeaponEnemy* CreateKnife(int index, const char* emptyMessage);
};

}  // namespace game
