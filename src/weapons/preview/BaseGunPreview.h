#pragma once
// A preview gun: the real gun's look with its shot timing, firing preview projectiles in the
// preview's own world. One component type per gun kind, each a row of GunPreviewTable: how
// its shot leaves the fire point (straight with the real gun's jitter, a fan, a continuous
// effect, a rocket steering at the dummy).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEnums.h"
#include "profile/static/SO_GunStats.h"
#include "weapons/preview/PreviewTables.h"

namespace engine {
class Transform;
}

namespace game {

class BaseBulletPreview;
class BaseMuzzle;

class BaseGunPreview : public engine::Component {
public:
    int id = 0;
    GunType gunType = GunType::Rifle;
    std::shared_ptr<const SO_GunStats> baseStats;  // the gun's first level
    std::string bulletPrefab;                       // preview projectile template
    std::string muzzlePrefab;
    std::string firePointName = "FirePoint";
    std::string muzzlePointName = "MuzzlePoint";
    std::string bulletTrashName;
    std::string soundAttack;
    int shots = 0;  // Fire calls so far

    explicit BaseGunPreview(const GunPreviewRow& row) : row_(&row) {}

    // One shot: shells, the kind's projectiles (or its effect switched on), the flash.
    virtual void Fire();
    virtual void ActiveMuzzle();
    virtual void ReleaseBullet();
    // The preview has no sound of its own: a gun without a clip plays nothing.
    virtual void PlaySoundAttack() {}

    // Seconds between shots (1 / the asset's shots per second; 1 without an asset).
    float ShotPeriod() const;
    float BulletSpeed() const;
    engine::Transform& FirePoint() const;
    engine::Transform& MuzzlePoint() const;
    // The continuous effect under the fire point, null for the other kinds.
    BaseBulletPreview* Effect() const;
    const GunPreviewRow& row() const { return *row_; }

    void Awake() override;
    void OnDisable() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return row_->kind; }

private:
    BaseBulletPreview* Shoot(const engine::Transform& from, float extraDegrees, engine::Vector2 offset);
    const GunPreviewRow* row_;
    engine::Handle<BaseMuzzle> muzzle_;
};

}  // namespace game
