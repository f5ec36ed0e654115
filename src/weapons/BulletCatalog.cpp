// The projectile table: one line per kind with its class and the impact it shows.
#include <functional>
#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "foundation/StaticValue.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/BulletKamePower.h"
#include "weapons/BulletP100.h"
#include "weapons/BulletPiercing.h"
#include "weapons/BulletRocketChaser.h"
#include "weapons/BulletShotgun.h"
#include "weapons/BulletSpider.h"
#include "weapons/BulletSplitGun.h"
#include "weapons/FireBall.h"
#include "weapons/Flame.h"
#include "weapons/HomingMissile.h"
#include "weapons/LaserByGun.h"
#include "weapons/ProjectileKinds.h"
#include "weapons/Tesla.h"
#include "weapons/WeaponComponents.h"
#include "weapons/bombs/FallingBomb.h"
#include "weapons/grenades/BaseGrenade.h"
#include "weapons/melee/BaseMeleeWeapon.h"
#include "weapons/melee/WindBlade.h"
#include "weapons/preview/PreviewTables.h"

namespace game {

// Called near the end of RegisterWeaponComponents, so the guns come under the same once-only
// guard.
void RegisterGunKinds();

namespace {

using E = EffectObjectName;
// Only the effect is given, so the other members keep their defaults.
const BulletImpact kNormal{E::BulletImpactNormal};
const BulletImpact kSmall{E::BulletImpactExplodeSmall};
// The two zeros are needed to reach the sound, which is the fourth value.
const BulletImpact kRocket{E::BulletImpactExplodeMedium, 0, 0, StaticValue::SOUND_SFX_EXPLOSIVE};
// Same effect and sound as kRocket, but with both middle numbers set. BulletTank, Torpedo and both
// HomingMissile kinds use it.
const BulletImpact kHeavy{E::BulletImpactExplodeMedium, 0.15f, 0.35f, StaticValue::SOUND_SFX_EXPLOSIVE};

}  // namespace

// Ties each name to a class and its settings, so that a component can be made from its name. Kinds
// that differ only in name and impact share a class, as the BaseBullet lines do; a kind with its
// own flight or contact rules has its own class.
void RegisterWeaponComponents() {
    // Once per process: the registry outlives scenes and engine resets.
    static bool registered = false;
    // A later call leaves here, before it can register the same names again.
    if (registered) return;
    registered = true;
    // The soldier's projectiles.
    RegisterProjectileKind<BaseBullet>("BulletUzi", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletMachineGunM4", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletBullpup", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletFamasGun", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletSpreadGun", kNormal);
    RegisterProjectileKind<BulletP100>("BulletP100", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletScarHGun", kSmall);
    RegisterProjectileKind<BaseBullet>("BulletTeslaMini", {E::BulletImpactTeslaMini});
    // BulletAWP and BulletSniperRifle share both class and impact, so a change to BulletPiercing
    // alters both.
    RegisterProjectileKind<BulletPiercing>("BulletAWP", kSmall);
    RegisterProjectileKind<BulletPiercing>("BulletSniperRifle", kSmall);
    // No effect is needed: this kind's OnContact deals damage without calling SpawnHitEffect.
    RegisterProjectileKind<BulletShotgun>("BulletShotgun", {E::None});
    RegisterProjectileKind<BulletRocketChaser>("BulletRocketChaser", kRocket);
    RegisterProjectileKind<BulletSplitGun>("BulletSplitGun", {E::BulletImpactSplitGun});
    // A hit does not show this impact: the class overrides SpawnHitEffect and picks the effect by
    // charge.
    RegisterProjectileKind<BulletKamePower>("BulletKamePower", kNormal);
    RegisterProjectileKind<FireBall>("FireBall", {E::None});
    RegisterProjectileKind<BombSupportSkill>("BombSupportSkill", {E::None});
    RegisterProjectileKind<BombSupportSurvival>("BombSupportSurvival", {E::None});
    // The enemies' projectiles.
    RegisterProjectileKind<BaseBullet>("BulletRifle", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletPistol", kNormal);
    RegisterProjectileKind<BaseBullet>("BulletSniper", kSmall);
    RegisterProjectileKind<BaseBullet>("BulletTank", kHeavy);
    // Has kHeavy's effect and sound with larger numbers, 0.3 and 0.5 against 0.15 and 0.35, so it
    // is written out here.
    RegisterProjectileKind<BaseBullet>("BulletPlasma",
                                       {E::BulletImpactExplodeMedium, 0.3f, 0.5f, StaticValue::SOUND_SFX_EXPLOSIVE});
    RegisterProjectileKind<BaseBullet>("Torpedo", kHeavy);
    RegisterProjectileKind<BulletSpider>("BulletSpider", kNormal);
    RegisterProjectileKind<HomingMissile>("HomingMissile", kHeavy);
    // Written as its own factory because delaySeek must be set besides the name and the impact.
    // Each call makes a new HomingMissile that carries this kindName.
    engine::ComponentRegistry::Register("BulletBazooka", [] {
        auto b = std::make_unique<HomingMissile>();
        b->kindName = "BulletBazooka";
        b->impact = kHeavy;
        b->delaySeek = 0.03f;
        // Converted to the base type here, because a lambda without a stated return type returns
        // exactly what this expression is.
        return std::unique_ptr<engine::Component>(std::move(b));
    });
    // Flashes and continuous effects.
    engine::ComponentRegistry::Register<BaseMuzzle>("BaseMuzzle");
    // Has its own name because its constructor turns the timed hiding off.
    engine::ComponentRegistry::Register<MuzzleLaserGun>("MuzzleLaserGun");
    engine::ComponentRegistry::Register<LaserByGun>("LaserByGun");
    engine::ComponentRegistry::Register<Flame>("Flame");
    engine::ComponentRegistry::Register<Tesla>("Tesla");
    // The soldier's grenades and melee weapons.
    engine::ComponentRegistry::Register<BaseGrenade>("BaseGrenade");
    engine::ComponentRegistry::Register<Knife>("Knife");
    engine::ComponentRegistry::Register<Pan>("Pan");
    engine::ComponentRegistry::Register<Guitar>("Guitar");
    engine::ComponentRegistry::Register<WindBlade>("WindBlade");
    RegisterGunKinds();
    RegisterPreviewComponents();
}

}  // namespace game
