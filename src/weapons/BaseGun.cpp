/*
 * Turns a gun's statistics into shots. Init loads the asset of a level and copies its figures into
 * the gun, MakeGunAttack rolls an attack record for the wielder, and Attack passes a record to
 * ReleaseBullet, which pays for the round, takes a pooled projectile and launches it from the fire
 * point. Both release paths spend through ConsumeAmmo and stop when it grants nothing. Init
 * belongs before the first shot, since it sets the bullet speed and whether ammunition is limited.
 */
#include "weapons/BaseGun.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "profile/static/StatsAssets.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/CriticalHit.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/GunShooter.h"
#include "weapons/ProjectilePools.h"

namespace game {

void BaseGun::Configure(const engine::Json& fields) {
    BaseWeapon::Configure(fields);
    // The type may be authored as a name or a number. An unknown name keeps the current type,
    // while an undefined number throws, so the cast below only sees defined values.
    if (auto it = fields.find("gunType"); it != fields.end()) {
        if (it->is_string()) {
            if (auto t = ParseEnum<GunType>(it->get<std::string>())) gunType = *t;
        } else {
            int type = engine::ReadJsonNumber<int>(*it);
            if (!IsDefined<GunType>(type))
                throw engine::Json::type_error::create(302, "unknown gun type " + it->dump(), &*it);
            gunType = static_cast<GunType>(type);
        }
    }
    bulletPrefab = engine::Read<std::string>(fields, "bulletPrefab", bulletPrefab);
    muzzlePrefab = engine::Read<std::string>(fields, "muzzlePrefab", muzzlePrefab);
    firePointName = engine::Read<std::string>(fields, "firePoint", firePointName);
    muzzlePointName = engine::Read<std::string>(fields, "muzzlePoint", muzzlePointName);
    bulletTrashName = engine::Read<std::string>(fields, "bulletTrash", bulletTrashName);
    statsPathFormat = engine::Read<std::string>(fields, "statsPath", statsPathFormat);
    numberCrossBullet = engine::Read<int>(fields, "numberCrossBullet", numberCrossBullet);
}

void BaseGun::Awake() {
    shootListener_ = EventDispatcher::Instance().RegisterListener<EventID::ClickButtonShoot>(this, [this](bool held) {
        // Plays when the button is let go. Each gun registers for the same event, so the active
        // test keeps guns that are not in use silent.
        if (!held && gameObject()->activeInHierarchy() && hasCartouche) PlaySoundCartouche();
    });
}

void BaseGun::OnDestroy() {
    EventDispatcher::Instance().RemoveListeners(this);
}

void BaseGun::PlaySoundCartouche() {
    CombatServices::Current().PlaySfx(SOUND_CARTOUCHE, kCartoucheDecibel);
}

std::shared_ptr<const SO_GunStats> BaseGun::LoadAsset(const std::string& path) {
    return StatsAssets::Load<SO_GunStats>(path);
}

void BaseGun::LoadScriptableObject() {
    if (statsPathFormat.empty()) {
        engine::Log::Error("BaseGun : " + std::string(TypeName()) + " has no statistics path");
        return;
    }
    auto asset = LoadAsset(StaticValue::FormatPath(statsPathFormat, level));
    // On failure the statistics already held stay in use, and loadedLevel_ is not advanced, so the
    // next Init for this level tries again.
    if (asset == nullptr) return;  // the loader logged the file and fault
    baseStats = std::move(asset);
    loadedLevel_ = level;
    isLoadedScriptableObject = true;
}

void BaseGun::Init(int level_) {
    level = level_;
    if (!isLoadedScriptableObject || loadedLevel_ != level) LoadScriptableObject();
    if (!isInitialized) {
        isInitialized = true;
        // Stored ammunition is read on the first Init only, so a later Init for a new level does
        // not undo what was spent since. A negative count becomes 0, and a missing one leaves ammo
        // as it was.
        if (auto stored = CombatServices::Current().StoredGunAmmo(id)) ammo = *stored < 0 ? 0 : *stored;
    }
    if (baseStats != nullptr) {
        damage = baseStats->Damage();
        attackTimePerSecond = baseStats->AttackTimePerSecond();
        criticalRate = baseStats->CriticalRate();
        criticalDamageBonus = baseStats->CriticalDamageBonus();
        hasCartouche = baseStats->HasCartouche();
        bulletSpeed = baseStats->BulletSpeed();
        bulletPerShoot = baseStats->BulletPerShoot();
    }
    // A gun the services cannot classify counts as not special and therefore never runs out.
    isInfinityAmmo = !CombatServices::Current().IsSpecialGun(id).value_or(false);
}

AttackRecord BaseGun::MakeGunAttack(BaseUnit& wielder, WeaponType weapon) const {
    // The damage and critical rate rolled below are the wielder's, not this gun's own fields. Only
    // the critical bonus comes from the gun, and it is zero until statistics are loaded.
    float bonus = baseStats ? baseStats->CriticalDamageBonus() : 0;
    CriticalRoll roll = CriticalHit::RollAttack(wielder.stats.damage, wielder.stats.criticalRate, bonus);
    return MakeAttack(&wielder, roll.damage, 0.0f, roll.isCritical, weapon, id);
}

engine::Transform& BaseGun::FirePoint() const {
    engine::GameObject* p = gameObject()->FindDescendant(firePointName);
    return p ? p->transform() : transform();
}

engine::Transform& BaseGun::MuzzlePoint() const {
    engine::GameObject* p = gameObject()->FindDescendant(muzzlePointName);
    // The fallback has two stages: the fire point, then the gun's own transform if that is not
    // found either.
    return p ? p->transform() : FirePoint();
}

// The nearest wielder above the gun rather than the top object: a soldier riding the boat sits
// under the boat, and it is the soldier who shoots.
BaseUnit* BaseGun::ShooterUnit() const {
    return gameObject()->GetComponentInParent<BaseUnit>();
}

GunShooter* BaseGun::Shooter() const {
    return gameObject()->GetComponentInParent<GunShooter>();
}

void BaseGun::PostOutOfAmmo() {
    EventDispatcher::Instance().PostEvent<EventID::OutOfAmmo>(this);
}

int BaseGun::ConsumeAmmo(int amount) {
    // Endless guns grant the whole request without touching the count or the display.
    if (isInfinityAmmo) return amount;
    if (ammo <= 0) {
        ammo = 0;
        PostOutOfAmmo();
        return 0;
    }
    // May grant less than was asked: with 3 rounds left and 5 requested it returns 3 and leaves 0,
    // so callers must fire the returned number. OutOfAmmo is posted by the next call, which finds
    // the gun empty.
    int spent = amount < ammo ? amount : ammo;
    ammo -= spent;
    CombatServices::Current().UpdateGunTypeText(false, ammo);
    return spent;
}

BaseBullet* BaseGun::TakeBullet() const {
    if (bulletPrefab.empty()) {
        engine::Log::Error("BaseGun : " + std::string(TypeName()) + " has no projectile template");
        return nullptr;
    }
    return gameObject()->scene()->Service<ProjectilePools>().Take(bulletPrefab);
}

void BaseGun::Attack(AttackRecord attackData) {
    if (!bulletTrashName.empty()) {
        if (engine::GameObject* t = gameObject()->FindDescendant(bulletTrashName))
            if (auto* ps = t->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    ReleaseBullet(std::move(attackData));
    PlaySoundAttack();
}

void BaseGun::ReleaseBullet(AttackRecord attackData) {
    // Paid for first, so an empty gun shows neither a projectile nor a muzzle flash.
    if (ConsumeAmmo(1) < 1) return;
    if (BaseBullet* b = TakeBullet()) b->Active(std::move(attackData), FirePoint(), bulletSpeed, nullptr);
    ActiveMuzzle();
}

void BaseGun::ReleaseCrossBullets(AttackRecord attackData, const engine::Transform& crossFirePoint, bool) {
    if (!SupportsCrossBurst()) return;
    int rounds = ConsumeAmmo(numberCrossBullet);
    if (rounds < 1) return;
    ProjectilePools& pools = gameObject()->scene()->Service<ProjectilePools>();
    // The spacing comes from the full burst, not from the rounds granted. A burst of 4 gives 18
    // degrees, so the shots turn by 0, 18, 36 and 54; with 2 rounds left, only 0 and 18 are fired.
    float step = 90.0f / static_cast<float>(numberCrossBullet + 1);
    for (int i = 0; i < rounds; ++i) {
        BaseBullet* b = TakeBullet();
        if (b == nullptr) break;
        // The record is passed on without a move because the following shots of the burst need it
        // too.
        b->Active(attackData, crossFirePoint, bulletSpeed, pools.GroupBullet());
        // The turn has to come after Active, which sets the rotation to that of the release point.
        b->transform().SetRotation(b->transform().rotation() + static_cast<float>(i) * step);
        ActiveMuzzle();
    }
}

void BaseGun::ActiveMuzzle() {
    BaseMuzzle::Flash(muzzlePrefab, muzzle_, MuzzlePoint(), gameObject());
}

}  // namespace game
