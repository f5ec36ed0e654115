/*
 * Declares the value sets that the unit kinds read from their data, as a small class tree over
 * SO_StatsAsset. The base holds what every unit has, and each subclass adds its own fields and
 * overrides Read to fill them after its parent's. Fields are public and start at zero, so an
 * object that has not been read reports zeros. Some kinds offer const accessors, while the later
 * bosses' own fields are read directly.
 */
#pragma once
// Statistics of a unit kind at one level: the soldier, every enemy kind and boss. Read-only,
// shared by every unit of that kind and level (see StatsAssets).
#include "profile/static/SO_StatsAsset.h"

namespace game {

// The accessors return the stored number unchanged: no level, bonus or rage scaling is applied
// here.
class SO_BaseUnitStats : public SO_StatsAsset {
public:
    float _damage = 0;
    float _bulletSpeed = 0;
    float _hp = 0;
    float _moveSpeed = 0;
    float _attackTimePerSecond = 0;
    float _criticalRate = 0;         // percent
    float _criticalDamageBonus = 0;  // percent

    float Damage() const { return _damage; }
    float BulletSpeed() const { return _bulletSpeed; }
    float HP() const { return _hp; }
    float MoveSpeed() const { return _moveSpeed; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    // Overridden again in each subclass, so a call through a base reference fills the full set of
    // the actual kind.
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Grenadier, officer and bomber: the thrown or dropped projectile.
class SO_EnemyHasProjectileStats : public SO_BaseUnitStats {
public:
    float _projectileDamage = 0;
    float _projectileDamageRadius = 0;
    float ProjectileDamage() const { return _projectileDamage; }
    float ProjectileDamageRadius() const { return _projectileDamageRadius; }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Builds on the projectile class, so ProjectileDamage and ProjectileDamageRadius apply here too;
// only speed and count are new.
class SO_EnemyHelicopterStats : public SO_EnemyHasProjectileStats {
public:
    float _projectileSpeed = 0;
    int _numberOfProjectilePerShot = 0;
    float ProjectileSpeed() const { return _projectileSpeed; }
    int NumberOfProjectilePerShot() const { return _numberOfProjectilePerShot; }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// The knife has its own damage and attack rate beside the inherited _damage and
// _attackTimePerSecond, so the two attacks can be tuned apart.
class SO_EnemySniperStats : public SO_BaseUnitStats {
public:
    float _knifeDamage = 0;
    float _knifeAttackTimePerSecond = 0;
    float KnifeDamage() const { return _knifeDamage; }
    float KnifeAttackTimePerSecond() const { return _knifeAttackTimePerSecond; }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_EnemyFireStats : public SO_BaseUnitStats {
public:
    float _timeApplyDamage = 0;  // seconds between burns
    float _slowPercent = 0;      // percent
    float TimeApplyDamage() const { return _timeApplyDamage; }
    float SlowPercent() const { return _slowPercent; }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Smash and jump damage stand beside the inherited _damage and are not added to it here.
class SO_BossMegatronStats : public SO_BaseUnitStats {
public:
    float _smashDamage = 0;
    float _jumpDamage = 0;
    float SmashDamage() const { return _smashDamage; }
    float JumpDamage() const { return _jumpDamage; }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Normal and rage values are stored side by side, and nothing here switches between them: the code
// that uses them picks the field. The same holds for the venom and submarine statistics.
class SO_BossMegatankStats : public SO_BaseUnitStats {
public:
    float _plasmaDuration = 0;
    float _rocketDamage = 0;
    float _rocketRadius = 0;
    float _goreDamage = 0;
    float _rageGunDamage = 0;
    float _rageRocketDamage = 0;
    float _rageGoreDamage = 0;
    float _rageAttackTimeSecond = 0;
    float _rageBulletSpeed = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Shot counts are whole numbers while times and damages are fractions; a new field's type should
// follow its use, as Read fills it directly.
class SO_BossVenomStats : public SO_BaseUnitStats {
public:
    int _shootTimes = 0;
    float _delayShootTime = 0;
    float _laserDamage = 0;
    float _rageLaserDamage = 0;
    int _rageShootTimes = 0;
    float _rageDamage = 0;
    float _rageBulletSpeed = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Counts and levels are int, whereas delays, speeds and damages are float. Each rage field is a
// full replacement value, not an amount to add.
class SO_BossSubmarineStats : public SO_BaseUnitStats {
public:
    int _numberOfBullet = 0;
    int _numberOfRocket = 0;
    float _timeDelayRocket = 0;
    float _rocketSpeed = 0;
    float _rocketDamage = 0;
    int _numberOfMarine = 0;
    float _timeDelaySpawnMarine = 0;
    int _marineLevel = 0;
    float _goreDamage = 0;
    int _rageNumberOfRocket = 0;
    float _rageRocketDamage = 0;
    float _rageRocketSpeed = 0;
    int _rageNumberOfMarine = 0;
    int _rageMarineLevel = 0;
    float _rageGoreDamage = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// The satellite's health is separate from the inherited _hp, which remains the unit's own.
class SO_BossProfessorStats : public SO_BaseUnitStats {
public:
    float _satelliteHp = 0;
    float _rotateSpeed = 0;  // degrees per second
    float _shootDuration = 0;
    float _energyPulseDamage = 0;
    int _numberEnemySpawn = 0;
    int _enemyMinLevel = 0;
    int _enemyMaxLevel = 0;
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

// Three value sets, picked by the boss's remaining health: base, below 65 %, below 35 %.
class SO_BossMonkeyStats : public SO_BaseUnitStats {
public:
    // One complete set of attack values. Read fills each band from its own keys, and no band falls
    // back on another for a value.
    struct Band {
        float stoneDamage = 0;
        float spikeDamage = 0;
        float spikeSpeed = 0;
        float spikeDelay = 0;
        int numberSpikes = 0;
        int numberMinions = 0;
    };
    Band _base;
    Band _hp65;
    Band _hp35;
    int _levelMinions = 0;
    // The band in force at a health fraction.
    const Band& BandAt(float hpPercent) const {
        // Takes a fraction from 0 to 1, despite the parameter's name: 0.5 gives _hp65 and 0.2
        // gives _hp35, but 50 would give _base. Both comparisons are strict, so exactly 0.65f is
        // still _base and exactly 0.35f is still _hp65. The lower limit has to be tested first,
        // since a value under 0.35 is under 0.65 as well.
        return hpPercent < 0.35f ? _hp35 : (hpPercent < 0.65f ? _hp65 : _base);
    }
    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

}  // namespace game
