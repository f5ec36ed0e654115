#pragma once
// Infantry that carries a gun: the gun chosen by map from the kind's list, the drawing order of
// body and gun, the shot that leaves on the shoot event, and the standard attack step (approach,
// line of fire, aim settled, cooldown, shoot).
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"

namespace game {

class BaseGunEnemy;

class EnemyShooter : public BaseEnemy {
public:
    std::vector<std::string> gunPrefabs;          // one gun template per map
    std::vector<std::string> frontWeaponParts;    // children drawn in front of the gun
    std::vector<std::string> behindWeaponParts;   // children drawn behind it
    BaseGunEnemy* gun = nullptr;
    int sortingOrder = 0;  // the gun's, drawn at creation

    void InitWeapon() override;
    void InitSortingOrder() override;
    void FrameStep() override;
    void Attack() override;
    void ReleaseAttack() override;
    void Configure(const engine::Json& fields) override;

protected:
    // Target absent or dead: combat ends. True when the step may go on.
    bool CheckTarget();
    // Instantiates the gun of the map under the enemy and hands it the enemy.
    BaseGunEnemy* CreateGun();
    // The drawing order of every drawable under a child object.
    void SetOrder(const std::string& child, int order);
    void SetBodyOrder(int order);
};

// Throws grenades as well as shooting (the grenadier and the officer).
class EnemyThrower : public EnemyShooter {
public:
    std::string grenadePrefab = "Enemy/grenade_enemy";
    std::string throwStartPointName = "ThrowStartPoint";
    engine::Vector2 throwDirection{1, 1.2f};
    bool flagThrow = false;
    engine::Vector2 destinationThrow{};

    // A grenade from the enemy-grenade pool, thrown from `startPoint` to land at `endPoint`.
    void ThrowGrenade(engine::Vector2 startPoint, engine::Vector2 endPoint);
    engine::Vector2 ThrowStartPosition() const;
    void Renew() override;
    void LoadScriptableObject() override;
    void Configure(const engine::Json& fields) override;
};

}  // namespace game
