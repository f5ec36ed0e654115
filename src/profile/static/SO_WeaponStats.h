/*
 * Value holders for the numbers of a grenade and of a melee weapon at one level, filled by Read
 * and taken out through getters. The two classes share only the asset base, so the critical-hit
 * pair is declared in both.
 */
#pragma once
// Statistics of a grenade and of a melee weapon at one level.
#include "profile/static/SO_StatsAsset.h"

namespace game {

class SO_GrenadeStats : public SO_StatsAsset {
public:
    float _damage = 0;
    float _radius = 0;
    // Battle power is expected damage divided by this, so 120 damage every 4 seconds scores 30,
    // and a cooldown of 0 scores 0.
    float _cooldown = 0;  // seconds between throws
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;

    float Damage() const { return _damage; }
    float Radius() const { return _radius; }
    float Cooldown() const { return _cooldown; }
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

class SO_MeleeWeaponStats : public SO_StatsAsset {
public:
    float _damage = 0;
    float _attackTimePerSecond = 0;
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;

    float Damage() const { return _damage; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    void Read(engine::JsonReader& r, const engine::Json& j) override;
};

}  // namespace game
