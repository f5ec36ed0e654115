/*
 * Gives each pooled object a name of its own while only six empty component types stand behind the
 * names. An alias is not a new type: BulletUzi, Bomb and Torpedo are all Projectile, so templates
 * and overloads can't tell them apart. The names matter to the pool table, which is expanded with
 * pooled::kind for each field, so removing a name used there breaks the build.
 */
#pragma once
// The kinds the run's pools hold. Kinds built by later features are stand-ins here (one
// component type per family); when a kind lands, its line becomes `using X = game::X;`.
#include "engine/core/Component.h"

namespace game::pooled {

// Player and enemy shots share this type, so the type alone doesn't say who fired.
struct Projectile : engine::Component {};
// Separate from Projectile, so a grenade pool and a bullet pool have different types; the support
// bombs and Bomb are projectiles, not grenades.
struct Grenade : engine::Component {};
// EnemyTank and BossMonkeyMinion are both this type, so code that must treat them differently
// needs something other than the component type.
struct Enemy : engine::Component {};
struct TextEffect : engine::Component {};
struct Pickup : engine::Component {};
struct Hazard : engine::Component {};

// Player projectiles.
using BulletUzi = Projectile;
using BulletMachineGunM4 = Projectile;
using BulletScarHGun = Projectile;
using BulletAWP = Projectile;
using BulletShotgun = Projectile;
using BulletP100 = Projectile;
using BulletBullpup = Projectile;
using BulletSniperRifle = Projectile;
using BulletTeslaMini = Projectile;
using BulletSpreadGun = Projectile;
using BulletRocketChaser = Projectile;
using BulletFamasGun = Projectile;
using BulletSplitGun = Projectile;
using FireBall = Projectile;
using BulletKamePower = Projectile;
// Support bombs.
using BombSupportSkill = Projectile;
using BombSupportSurvival = Projectile;
// Enemy and boss projectiles.
using HomingMissile = Projectile;
using BulletRifle = Projectile;
using BulletPistol = Projectile;
using BulletSniper = Projectile;
using BulletTank = Projectile;
using BulletTankCannon = Projectile;
using Bomb = Projectile;
using BulletPlasma = Projectile;
using Torpedo = Projectile;
using BulletSpider = Projectile;
using BulletBazooka = Projectile;
using BulletBossMegatron = Projectile;
using RocketBossMegatank = Projectile;
using RocketBossSubmarine = Projectile;
using BulletPoisonBossVenom = Projectile;
using BulletBossProfessor = Projectile;
using StoneBossMonkey = Projectile;
using StoneBossMonkeyMinion = Projectile;
// Grenades.
using BaseGrenade = Grenade;
using BaseGrenadeEnemy = Grenade;
// Enemies.
using EnemyRifle = Enemy;
using EnemyGeneral = Enemy;
using EnemyGrenade = Enemy;
using EnemyKnife = Enemy;
using EnemyHelicopter = Enemy;
using EnemyTank = Enemy;
using EnemyTankCannon = Enemy;
using EnemyBomber = Enemy;
using EnemySniper = Enemy;
using EnemyFire = Enemy;
using EnemyMarine = Enemy;
using EnemyParachutist = Enemy;
using EnemyBazooka = Enemy;
using EnemyMonkey = Enemy;
using EnemySpider = Enemy;
using BossMonkeyMinion = Enemy;
// Text effects.
using TextDamage = TextEffect;
using TextBANG = TextEffect;
using TextCRIT = TextEffect;
using TextWHAM = TextEffect;
// Pickups.
using ItemDropHealth = Pickup;
using ItemDropCoin = Pickup;
using ItemDropGun = Pickup;
// Hazards.
using PoisonTrap = Hazard;
using Spike = Hazard;

}  // namespace game::pooled
