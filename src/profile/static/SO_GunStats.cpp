/*
 * Fills gun, grenade and melee weapon statistics from JSON. Each special gun reads the common gun
 * values through SO_GunStats::Read and then adds its own keys from the same object. Grenades and
 * melee weapons do not share that step and list all their keys themselves, so a value added to the
 * common gun reader does not reach them.
 */
#include "profile/static/SO_GunStats.h"

#include "profile/static/SO_StatsRead.h"
#include "profile/static/SO_WeaponStats.h"

namespace game {

void SO_GunStats::Read(engine::JsonReader& r, const engine::Json& j) {
    // Read with the reader's own Field instead of ReadStat, unlike the other values here.
    r.Field(j, "_hasCartouche", _hasCartouche);
    ReadStat(r, j, "_damage", _damage);
    ReadStat(r, j, "_attackTimePerSecond", _attackTimePerSecond);
    ReadStat(r, j, "_bulletSpeed", _bulletSpeed);
    ReadStat(r, j, "_bulletPerShoot", _bulletPerShoot);
    ReadStat(r, j, "_ammo", _ammo);
    ReadStat(r, j, "_criticalRate", _criticalRate);
    ReadStat(r, j, "_criticalDamageBonus", _criticalDamageBonus);
}

void SO_GunSplitStats::Read(engine::JsonReader& r, const engine::Json& j) {
    // Qualified so that it runs the common reader; a plain Read would call this override again
    // without end.
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_damageSplit", _damageSplit);
}

void SO_GunRocketChaserStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_radiusDealDamage", _radiusDealDamage);
}

// _timeApplyDamage is read by each gun that uses it, here and in the flame, laser and tesla
// readers, and not by the common one. A change to that key has to be made in all four.
void SO_GunFireBallStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_timeApplyDamage", _timeApplyDamage);
    ReadStat(r, j, "_distance", _distance);
}

void SO_GunFlameStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_timeApplyDamage", _timeApplyDamage);
}

void SO_GunLaserStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_timeApplyDamage", _timeApplyDamage);
}

void SO_GunTeslaStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_timeApplyDamage", _timeApplyDamage);
    ReadStat(r, j, "_numberEnemyChain", _numberEnemyChain);
}

// Shares no step with the tesla reader despite the similar name: it reads stun chance and
// duration, and neither the damage interval nor the chain count.
void SO_GunTeslaMiniStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_stunChance", _stunChance);
    ReadStat(r, j, "_stunDuration", _stunDuration);
}

void SO_GunKamePowerStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_GunStats::Read(r, j);
    ReadStat(r, j, "_chargeTime", _chargeTime);
}

// Has a radius and a cooldown where guns have bullet speed, bullets per shot and ammunition.
void SO_GrenadeStats::Read(engine::JsonReader& r, const engine::Json& j) {
    ReadStat(r, j, "_damage", _damage);
    ReadStat(r, j, "_radius", _radius);
    ReadStat(r, j, "_cooldown", _cooldown);
    ReadStat(r, j, "_criticalRate", _criticalRate);
    ReadStat(r, j, "_criticalDamageBonus", _criticalDamageBonus);
}

// The critical keys are spelled as for guns and grenades, but are read here separately.
void SO_MeleeWeaponStats::Read(engine::JsonReader& r, const engine::Json& j) {
    ReadStat(r, j, "_damage", _damage);
    ReadStat(r, j, "_attackTimePerSecond", _attackTimePerSecond);
    ReadStat(r, j, "_criticalRate", _criticalRate);
    ReadStat(r, j, "_criticalDamageBonus", _criticalDamageBonus);
}

}  // namespace game
