/*
 * Holds the numbers of one gun at one level: Read fills an object from a JSON asset, and the rest
 * of the game takes the values from it. The shared members sit in the base class, and each derived
 * class adds what its gun needs and overrides Read to match. The added members have no getters, so
 * code that wants them must hold the concrete type; StaticGunTable creates that type from the gun
 * id and later finds it again with dynamic_cast.
 */
#pragma once
// Statistics of a gun at one level, with the extra members of the guns that need them.
#include "profile/static/SO_StatsAsset.h"

namespace game {

class SO_GunStats : public SO_StatsAsset {
public:
    bool _hasCartouche = true;  // optional member
    float _damage = 0;
    // A rate, not a duration: FireRate returns it unchanged and BattlePower multiplies by it.
    float _attackTimePerSecond = 0;
    float _bulletSpeed = 0;
    int _bulletPerShoot = 0;
    int _ammo = 0;
    float _criticalRate = 0;         // percent
    float _criticalDamageBonus = 0;  // percent

    bool HasCartouche() const { return _hasCartouche; }
    float Damage() const { return _damage; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float BulletSpeed() const { return _bulletSpeed; }
    int BulletPerShoot() const { return _bulletPerShoot; }
    int Ammo() const { return _ammo; }
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunSplitStats : public SO_GunStats {
public:
    float _damageSplit = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunRocketChaserStats : public SO_GunStats {
public:
    float _radiusDealDamage = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunFireBallStats : public SO_GunStats {
public:
    // Divides the battle power of this gun, while its fire rate still comes from
    // _attackTimePerSecond.
    float _timeApplyDamage = 0;
    float _distance = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunFlameStats : public SO_GunStats {
public:
    float _timeApplyDamage = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunLaserStats : public SO_GunStats {
public:
    // Interval between hits; an interval of 0.25 is shown as a fire rate of 4.
    float _timeApplyDamage = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunTeslaStats : public SO_GunStats {
public:
    float _timeApplyDamage = 0;
    int _numberEnemyChain = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunTeslaMiniStats : public SO_GunStats {
public:
    float _stunChance = 0;    // percent
    float _stunDuration = 0;  // seconds
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_GunKamePowerStats : public SO_GunStats {
public:
    // Divisor of this gun's battle power; at 0 the power becomes 0.
    float _chargeTime = 0;  // seconds
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

}  // namespace game
