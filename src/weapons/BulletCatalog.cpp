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
#include "weapons/Tesla.h"
#include "weapons/WeaponComponents.h"

namespace game {

void RegisterGunKinds();

namespace {

using E = EffectObjectName;
const BulletImpact kNormal{E::BulletImpactNormal};
const BulletImpact kSmall{E::BulletImpactExplodeSmall};
const BulletImpact kRocket{E::BulletImpactExplodeMedium, 0, 0, StaticValue::SOUND_SFX_EXPLOSIVE};
const BulletImpact kHeavy{E::BulletImpactExplodeMedium, 0.15f, 0.35f, StaticValue::SOUND_SFX_EXPLOSIVE};

template <class B>
void Bullet(const char* name, BulletImpact impact) {
    engine::ComponentRegistry::Register(name, [=] {
        auto b = std::make_unique<B>();
        b->kindName = name;
        b->impact = impact;
        return std::unique_ptr<engine::Component>(std::move(b));
    });
}

}  // namespace

void RegisterWeaponComponents() {
    // Once per process: the registry outlives scenes and engine resets.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The soldier's projectiles.
    Bullet<BaseBullet>("BulletUzi", kNormal);
    Bullet<BaseBullet>("BulletMachineGunM4", kNormal);
    Bullet<BaseBullet>("BulletBullpup", kNormal);
    Bullet<BaseBullet>("BulletFamasGun", kNormal);
    Bullet<BaseBullet>("BulletSpreadGun", kNormal);
    Bullet<BulletP100>("BulletP100", kNormal);
    Bullet<BaseBullet>("BulletScarHGun", kSmall);
    Bullet<BaseBullet>("BulletTeslaMini", {E::BulletImpactTeslaMini});
    Bullet<BulletPiercing>("BulletAWP", kSmall);
    Bullet<BulletPiercing>("BulletSniperRifle", kSmall);
    Bullet<BulletShotgun>("BulletShotgun", {E::None});
    Bullet<BulletRocketChaser>("BulletRocketChaser", kRocket);
    Bullet<BulletSplitGun>("BulletSplitGun", {E::BulletImpactSplitGun});
    Bullet<BulletKamePower>("BulletKamePower", kNormal);
    Bullet<FireBall>("FireBall", {E::None});
    // The enemies' projectiles.
    Bullet<BaseBullet>("BulletRifle", kNormal);
    Bullet<BaseBullet>("BulletPistol", kNormal);
    Bullet<BaseBullet>("BulletSniper", kSmall);
    Bullet<BaseBullet>("BulletTank", kHeavy);
    Bullet<BaseBullet>("BulletPlasma", {E::BulletImpactExplodeMedium, 0.3f, 0.5f, StaticValue::SOUND_SFX_EXPLOSIVE});
    Bullet<BaseBullet>("Torpedo", kHeavy);
    Bullet<BulletSpider>("BulletSpider", kNormal);
    Bullet<HomingMissile>("HomingMissile", kHeavy);
    engine::ComponentRegistry::Register("BulletBazooka", [] {
        auto b = std::make_unique<HomingMissile>();
        b->kindName = "BulletBazooka";
        b->impact = kHeavy;
        b->delaySeek = 0.03f;
        return std::unique_ptr<engine::Component>(std::move(b));
    });
    // Flashes and continuous effects.
    engine::ComponentRegistry::Register<BaseMuzzle>("BaseMuzzle");
    engine::ComponentRegistry::Register<MuzzleLaserGun>("MuzzleLaserGun");
    engine::ComponentRegistry::Register<LaserByGun>("LaserByGun");
    engine::ComponentRegistry::Register<Flame>("Flame");
    engine::ComponentRegistry::Register<Tesla>("Tesla");
    RegisterGunKinds();
}

}  // namespace game
