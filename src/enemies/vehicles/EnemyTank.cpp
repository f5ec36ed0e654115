/*
 * Adds the tank's patrol legs, its cooldown-driven shot and its explosive death to the common
 * enemy behaviour. Attack decides whether a shot may happen and ReleaseAttack performs it, so a
 * subclass can replace the projectile and keep the conditions. The fire point places the shell,
 * while the muzzle point places both flashes, which are created on the first shot and kept for the
 * later ones.
 */
#include "enemies/vehicles/EnemyTank.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "units/CombatServices.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/ProjectilePools.h"

namespace game {

namespace {
// A flash made once at the point, under the point's parent, then shown on every shot.
void ShowFlash(engine::GameObject*& instance, const std::string& prefab, engine::GameObject* point) {
    // instance refers to the caller's own member, so the object made here is found again on the
    // next shot; if creation fails it stays null and the next shot tries again.
    if (instance == nullptr && !prefab.empty() && point != nullptr) {
        instance = engine::Templates::Instantiate(prefab, point->parent());
        if (instance != nullptr) {
            // The flash is a sibling of the point, not its child, so it has to copy the point's
            // world position and rotation. That happens only at creation; afterwards it follows
            // the shared parent.
            instance->transform().SetPosition(point->transform().position());
            instance->transform().SetRotation(point->transform().rotation());
        }
    }
    if (instance == nullptr) return;
    if (auto* m = instance->GetComponent<BaseMuzzle>())
        m->Active();
    else
        instance->SetActive(true);
}
}  // namespace

void EnemyTank::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    using engine::Read;
    bulletPrefab = Read<std::string>(f, "bulletPrefab", bulletPrefab);
    muzzlePrefab = Read<std::string>(f, "muzzlePrefab", muzzlePrefab);
    dustMuzzlePrefab = Read<std::string>(f, "dustMuzzlePrefab", dustMuzzlePrefab);
    firePointName = Read<std::string>(f, "firePoint", firePointName);
    muzzlePointName = Read<std::string>(f, "muzzlePoint", muzzlePointName);
}

void EnemyTank::Awake() {
    BaseEnemy::Awake();
    firePoint_ = gameObject()->FindDescendant(firePointName);
    muzzlePoint_ = gameObject()->FindDescendant(muzzlePointName);
}

void EnemyTank::Renew() {
    BaseEnemy::Renew();
    SetStunnedByMelee(false);
    shotsFired = 0;
}

// Body and foot colliders change layer together, and either object may be missing.
void EnemyTank::SetColliderLayers(bool isActive) {
    int layer = isActive ? StaticValue::LAYER_VEHICLE_ENEMY() : StaticValue::LAYER_DEFAULT;
    if (engine::GameObject* b = bodyColliderObject()) b->SetLayer(layer);
    if (engine::GameObject* f = footColliderObject()) f->SetLayer(layer);
}

void EnemyTank::InitPatrolPoint() {
    engine::Vector2 p = transform().position();
    SetDestinationMove({IsFacingRight() ? p.x + kFirstPatrolStep : p.x - kFirstPatrolStep, p.y});
}

// Forward and backward are relative to the facing. At x = 10, facing left with d = 3, forward
// leads to 7 and backward to 13. Only x changes, so the leg stays level.
void EnemyTank::SetDestinationPatrol(bool isMoveForward) {
    float d = engine::Random::Gameplay().Range(kMinPatrolLeg, kMaxPatrolLeg);
    engine::Vector2 p = transform().position();
    bool right = IsFacingRight();
    bool plus = (isMoveForward && right) || (!isMoveForward && !right);
    SetDestinationMove({plus ? p.x + d : p.x - d, p.y});
}

void EnemyTank::Attack() {
    if (State() != EnemyState::Attack) return;
    if (!HasLiveTarget()) {
        CancelCombat();
        return;
    }
    // The line of fire is tested before the cooldown is touched. A blocked tank therefore does not
    // spend its attack, and can fire on the first frame the line is clear.
    if (requiresLineOfFire) {
        CheckAllowAttackTarget();
        if (!HasLineOfFire()) return;
    }
    if (CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(1);
        if (!Settings().soundAttack.empty()) PlaySound(Settings().soundAttack);
        ReleaseAttack();
    }
}

void EnemyTank::ReleaseAttack() {
    BaseBullet* b = ProjectilePools::Current().Take(bulletPrefab);
    if (b == nullptr) return;
    // Only shells really taken from the pool are counted, and an empty pool shows no flash either.
    ++shotsFired;
    engine::Transform& from = firePoint_ ? firePoint_->transform() : AimPoint();
    // Without baseStats the shell still flies, but with 0 damage.
    b->Active(MakeAttack(this, baseStats ? baseStats->Damage() : 0), from, kShellSpeed,
              EnemyServices::Current().GroupBullet());
    ActiveMuzzle();
}

void EnemyTank::ActiveMuzzle() {
    ShowFlash(muzzle_, muzzlePrefab, muzzlePoint_);
    ShowFlash(dustMuzzle_, dustMuzzlePrefab, muzzlePoint_);
}

void EnemyTank::TakeDamage(AttackData& attackData) {
    // The state before the hit is kept because the base call may set isDead. The event is thus
    // posted only by the grenade that kills, not by one that hits a wreck.
    bool wasAlive = !isDead;
    BaseEnemy::TakeDamage(attackData);
    if (wasAlive && isDead && attackData.weapon == WeaponType::Grenade) PostEvent<EventID::KillTankByGrenade>(this);
}

void EnemyTank::StartDie() {
    BaseEnemy::StartDie();
    CombatServices& s = CombatServices::Current();
    s.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().position3());
    s.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

}  // namespace game
