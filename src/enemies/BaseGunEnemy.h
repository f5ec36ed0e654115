#pragma once
// The gun an infantry enemy carries: it follows a bone of the carrier's skeleton and, when the
// carrier's shoot animation releases the shot, fires one bullet of its kind from its fire point.
// The four kinds differ only in the bullet template they fire (set on the gun's template); the
// bazooka's rocket also steers at the carrier's target.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class BoneFollower;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaseEnemy;
class BaseBullet;

class BaseGunEnemy : public engine::Component {
public:
    static constexpr float kMuzzleShowTime = 0.06f;

    std::string bulletPrefab;  // template of the bullet (its pool)
    std::string muzzlePrefab;  // template of the flash; none: no flash
    std::string firePointName = "FirePoint", muzzlePointName = "MuzzlePoint";

    engine::SpriteRenderer* spr() const { return spr_; }
    engine::Transform* firePoint() const;
    engine::GameObject* muzzle() const { return muzzle_; }

    void Awake() override;
    // Follows the shooter's gun bone (rotation, depth and facing; never scale) and shows.
    void Active(BaseEnemy& shooter);
    // The flash, then one bullet with a fresh record of the attacker.
    virtual void Attack(BaseEnemy& attacker);
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BaseGunEnemy"; }

protected:
    BaseBullet* Fire(BaseEnemy& attacker);

private:
    engine::SpriteRenderer* spr_ = nullptr;
    engine::GameObject* firePoint_ = nullptr;
    engine::GameObject* muzzlePoint_ = nullptr;
    engine::GameObject* muzzle_ = nullptr;
    engine::BoneFollower* bone_ = nullptr;
};

class GunEnemyRifle : public BaseGunEnemy {
public:
    std::string_view TypeName() const override { return "GunEnemyRifle"; }
};

class GunEnemyPistol : public BaseGunEnemy {
public:
    std::string_view TypeName() const override { return "GunEnemyPistol"; }
};

// The sniper's rifle with its aiming laser (a child object shown while the sniper has a target).
class GunEnemyAWP : public BaseGunEnemy {
public:
    std::string laserAimName = "LaserAim";
    void Awake() override;
    void ActiveLaserAim(bool isActive);
    bool IsLaserShown() const;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "GunEnemyAWP"; }

private:
    engine::GameObject* laserAim_ = nullptr;
};

class GunEnemyBazooka : public BaseGunEnemy {
public:
    void Attack(BaseEnemy& attacker) override;
    std::string_view TypeName() const override { return "GunEnemyBazooka"; }
};

}  // namespace game
