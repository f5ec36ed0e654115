#pragma once
// A gun mounted on a unit. The wielder decides when to shoot (at most once per AttackRate),
// builds the record (MakeGunAttack) and calls Attack; the gun turns it into projectiles,
// counts its ammunition and shows its flash. Guns with limited ammunition fire their last
// round and never count below 0; a shot with nothing left posts OutOfAmmo.
#include <memory>
#include <string>

#include "foundation/GameEnums.h"
#include "profile/static/SO_GunStats.h"
#include "weapons/BaseWeapon.h"

namespace engine {
class Transform;
}

namespace game {

class BaseBullet;
class BaseMuzzle;
class GunShooter;

class BaseGun : public BaseWeapon {
public:
    static constexpr const char* SOUND_CARTOUCHE = "sfx_cartouche";
    static constexpr float kCartoucheDecibel = -15;

    std::shared_ptr<const SO_GunStats> baseStats;
    GunType gunType = GunType::Rifle;
    std::string bulletPrefab;  // projectile template
    std::string muzzlePrefab;  // flash template (optional)
    std::string firePointName = "FirePoint";
    std::string muzzlePointName = "MuzzlePoint";
    std::string bulletTrashName;  // shells particle child (optional)
    std::string statsPathFormat;  // "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}"
    float bulletSpeed = 0;
    int bulletPerShoot = 1;
    bool isInfinityAmmo = true;
    bool hasCartouche = true;
    int numberCrossBullet = 3;
    bool isInitialized = false;
    int ammo = 0;

    // BaseEquipment.
    void Init(int level) override;
    void LoadScriptableObject() override;
    // A shot of a discrete gun: shells, ReleaseBullet, attack sound.
    void Attack(AttackRecord attackData) override;

    // The at-creation hook: the cartridge sound on release of the fire button.
    void Awake() override;
    void OnDestroy() override;
    virtual void PlaySoundCartouche();
    virtual void ActiveMuzzle();
    // Spends up to `amount` rounds and answers how many were there to spend (all of them with
    // unlimited ammunition). With none left it sets 0, posts OutOfAmmo and answers 0.
    virtual int ConsumeAmmo(int amount);
    virtual void ReleaseBullet(AttackRecord attackData);
    // The fan of projectiles of a fast gun when the wielder starts looking up while firing;
    // only the kinds that support it fire, every other kind only spends the rounds.
    virtual void ReleaseCrossBullets(AttackRecord attackData, const engine::Transform& crossFirePoint,
                                     bool isFacingRight);
    virtual bool SupportsCrossBurst() const { return false; }

    // The record of a shot by `wielder`: its damage, critical by its rate, with this gun's
    // asset bonus on a critical hit, this gun's id.
    AttackRecord MakeGunAttack(BaseUnit& wielder, WeaponType weapon) const;
    // The full ammunition of a picked-up gun (the asset's).
    int FullAmmo() const { return baseStats ? baseStats->Ammo() : 0; }
    void SetAmmo(int rounds) {
        ammo = rounds < 0 ? 0 : rounds;
        isInitialized = true;
    }

    engine::Transform& FirePoint() const;
    engine::Transform& MuzzlePoint() const;
    // The unit at the root of the gun's object, if it is a shooter.
    GunShooter* Shooter() const;
    BaseUnit* ShooterUnit() const;

    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

protected:
    // Loads this kind's asset type; kinds with extra fields override it.
    virtual std::shared_ptr<const SO_GunStats> LoadAsset(const std::string& path);
    // A projectile of the gun's kind from its pool, or null when it cannot be made.
    BaseBullet* TakeBullet() const;
    // Limited ammunition with nothing left: the effect guns check it on press.
    bool IsOutOfAmmo() const { return !isInfinityAmmo && ammo <= 0; }
    void PostOutOfAmmo();

private:
    std::string typeName_ = "BaseGun";
    int loadedLevel_ = -1;
    uint64_t shootListener_ = 0;
    engine::Handle<BaseMuzzle> muzzle_;
};

}  // namespace game
