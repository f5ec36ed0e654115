/*
 * Fills the unit statistics from a JSON object, one key for each field. Every derived Read first
 * calls its parent's Read with the same reader and object, so the shared values and the kind's own
 * values sit side by side in one flat object. Keys are spelled like the fields, leading underscore
 * included, apart from the boss monkey's bands, whose keys are put together from a prefix.
 * Renaming a key here without changing the data breaks the link between the two.
 */
#include "profile/static/SO_BaseUnitStats.h"

#include "profile/static/SO_StatsRead.h"

namespace game {

// Common to all the kinds below, which reach it directly or through their parent. A value added
// here is read for every one of them.
void SO_BaseUnitStats::Read(engine::JsonReader& r, const engine::Json& j) {
    ReadStat(r, j, "_damage", _damage);
    ReadStat(r, j, "_bulletSpeed", _bulletSpeed);
    ReadStat(r, j, "_hp", _hp);
    ReadStat(r, j, "_moveSpeed", _moveSpeed);
    ReadStat(r, j, "_attackTimePerSecond", _attackTimePerSecond);
    ReadStat(r, j, "_criticalRate", _criticalRate);
    ReadStat(r, j, "_criticalDamageBonus", _criticalDamageBonus);
}

void SO_EnemyHasProjectileStats::Read(engine::JsonReader& r, const engine::Json& j) {
    // The class name in the call matters: an unqualified Read would dispatch back to this override
    // and never end.
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_projectileDamage", _projectileDamage);
    ReadStat(r, j, "_projectileDamageRadius", _projectileDamageRadius);
}

void SO_EnemyHelicopterStats::Read(engine::JsonReader& r, const engine::Json& j) {
    // Goes through the projectile class, not straight to the base, so a helicopter gets three
    // layers: unit values, projectile damage and radius, then its own speed and count.
    SO_EnemyHasProjectileStats::Read(r, j);
    ReadStat(r, j, "_projectileSpeed", _projectileSpeed);
    ReadStat(r, j, "_numberOfProjectilePerShot", _numberOfProjectilePerShot);
}

void SO_EnemySniperStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_knifeDamage", _knifeDamage);
    ReadStat(r, j, "_knifeAttackTimePerSecond", _knifeAttackTimePerSecond);
}

// The burn interval and the slow percentage are extra to the ordinary unit values, which are still
// read first.
void SO_EnemyFireStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_timeApplyDamage", _timeApplyDamage);
    ReadStat(r, j, "_slowPercent", _slowPercent);
}

void SO_BossMegatronStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_smashDamage", _smashDamage);
    ReadStat(r, j, "_jumpDamage", _jumpDamage);
}

// The rage values are separate keys, not factors on the normal ones. Nothing is derived here, so
// changing _rocketDamage in the data leaves _rageRocketDamage as it is.
void SO_BossMegatankStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_plasmaDuration", _plasmaDuration);
    ReadStat(r, j, "_rocketDamage", _rocketDamage);
    ReadStat(r, j, "_rocketRadius", _rocketRadius);
    ReadStat(r, j, "_goreDamage", _goreDamage);
    ReadStat(r, j, "_rageGunDamage", _rageGunDamage);
    ReadStat(r, j, "_rageRocketDamage", _rageRocketDamage);
    ReadStat(r, j, "_rageGoreDamage", _rageGoreDamage);
    ReadStat(r, j, "_rageAttackTimeSecond", _rageAttackTimeSecond);
    ReadStat(r, j, "_rageBulletSpeed", _rageBulletSpeed);
}

// Shot counts, laser damage, damage and bullet speed each have a rage key, but _delayShootTime has
// none.
void SO_BossVenomStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_shootTimes", _shootTimes);
    ReadStat(r, j, "_delayShootTime", _delayShootTime);
    ReadStat(r, j, "_laserDamage", _laserDamage);
    ReadStat(r, j, "_rageLaserDamage", _rageLaserDamage);
    ReadStat(r, j, "_rageShootTimes", _rageShootTimes);
    ReadStat(r, j, "_rageDamage", _rageDamage);
    ReadStat(r, j, "_rageBulletSpeed", _rageBulletSpeed);
}

// Rockets, marines and the gore attack have both a normal and a rage set. The bullet count and the
// two delays are read once, with no rage key.
void SO_BossSubmarineStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_numberOfBullet", _numberOfBullet);
    ReadStat(r, j, "_numberOfRocket", _numberOfRocket);
    ReadStat(r, j, "_timeDelayRocket", _timeDelayRocket);
    ReadStat(r, j, "_rocketSpeed", _rocketSpeed);
    ReadStat(r, j, "_rocketDamage", _rocketDamage);
    ReadStat(r, j, "_numberOfMarine", _numberOfMarine);
    ReadStat(r, j, "_timeDelaySpawnMarine", _timeDelaySpawnMarine);
    ReadStat(r, j, "_marineLevel", _marineLevel);
    ReadStat(r, j, "_goreDamage", _goreDamage);
    ReadStat(r, j, "_rageNumberOfRocket", _rageNumberOfRocket);
    ReadStat(r, j, "_rageRocketDamage", _rageRocketDamage);
    ReadStat(r, j, "_rageRocketSpeed", _rageRocketSpeed);
    ReadStat(r, j, "_rageNumberOfMarine", _rageNumberOfMarine);
    ReadStat(r, j, "_rageMarineLevel", _rageMarineLevel);
    ReadStat(r, j, "_rageGoreDamage", _rageGoreDamage);
}

// The two enemy levels are taken as written in the data; this method neither compares nor reorders
// them.
void SO_BossProfessorStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    ReadStat(r, j, "_satelliteHp", _satelliteHp);
    ReadStat(r, j, "_rotateSpeed", _rotateSpeed);
    ReadStat(r, j, "_shootDuration", _shootDuration);
    ReadStat(r, j, "_energyPulseDamage", _energyPulseDamage);
    ReadStat(r, j, "_numberEnemySpawn", _numberEnemySpawn);
    ReadStat(r, j, "_enemyMinLevel", _enemyMinLevel);
    ReadStat(r, j, "_enemyMaxLevel", _enemyMaxLevel);
}

namespace {
// Joins the prefix to a bare name, so "_hp65_" and "stoneDamage" give the key "_hp65_stoneDamage".
// The names here carry no underscore of their own because the prefix ends with one.
void ReadBand(engine::JsonReader& r, const engine::Json& j, const std::string& prefix, SO_BossMonkeyStats::Band& b) {
    ReadStat(r, j, prefix + "stoneDamage", b.stoneDamage);
    ReadStat(r, j, prefix + "spikeDamage", b.spikeDamage);
    ReadStat(r, j, prefix + "spikeSpeed", b.spikeSpeed);
    ReadStat(r, j, prefix + "spikeDelay", b.spikeDelay);
    ReadStat(r, j, prefix + "numberSpikes", b.numberSpikes);
    ReadStat(r, j, prefix + "numberMinions", b.numberMinions);
}
}  // namespace

void SO_BossMonkeyStats::Read(engine::JsonReader& r, const engine::Json& j) {
    SO_BaseUnitStats::Read(r, j);
    // The base band uses the prefix "_" alone, so its keys, such as "_stoneDamage", look like
    // those of any other statistic.
    ReadBand(r, j, "_", _base);
    ReadBand(r, j, "_hp65_", _hp65);
    ReadBand(r, j, "_hp35_", _hp35);
    // One minion level serves all three bands; only the number of minions varies by band.
    ReadStat(r, j, "_levelMinions", _levelMinions);
}

}  // namespace game
