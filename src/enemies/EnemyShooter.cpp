/*
 * Runs armed infantry: a gun is built under the enemy, given a drawing order, and fired in two
 * stages. Attack decides each frame whether to shoot and only starts the animation; ReleaseAttack
 * makes the gun fire. The gun has to exist before the sorting order is set, or it gets none.
 * EnemyThrower adds a pooled grenade whose damage and radius come from its projectile stats.
 */
#include "enemies/EnemyShooter.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseGrenadeEnemy.h"
#include "enemies/BaseGunEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/TemplatePools.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawableComponent.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/StaticValue.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "units/CombatServices.h"

namespace game {

// A list in the template replaces the current one whole; an absent key leaves it as it was.
void EnemyShooter::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    if (auto it = f.find("gunPrefabs"); it != f.end()) gunPrefabs = it->get<std::vector<std::string>>();
    if (auto it = f.find("frontWeaponParts"); it != f.end()) frontWeaponParts = it->get<std::vector<std::string>>();
    if (auto it = f.find("behindWeaponParts"); it != f.end()) behindWeaponParts = it->get<std::vector<std::string>>();
}

// Gives null when the list is empty, the template cannot be made or it holds no gun, so users of
// `gun` check it first. Active comes last, once the gun is known to exist.
BaseGunEnemy* EnemyShooter::CreateGun() {
    if (gunPrefabs.empty()) {
        engine::Log::Error("Gun prefabs length = 0");
        return nullptr;
    }
    const std::string& path = gunPrefabs[static_cast<size_t>(IndexByMap(static_cast<int>(gunPrefabs.size())))];
    engine::GameObject* go = engine::Templates::Instantiate(path, gameObject());
    if (go == nullptr) return nullptr;
    auto* g = go->GetComponent<BaseGunEnemy>();
    if (g == nullptr) {
        engine::Log::Error("Enemy gun template \"" + path + "\" has no gun");
        return nullptr;
    }
    g->Active(*this);
    return g;
}

void EnemyShooter::InitWeapon() { gun = CreateGun(); }

void EnemyShooter::SetOrder(const std::string& child, int order) {
    engine::GameObject* g = gameObject()->FindDescendant(child);
    if (g == nullptr) return;
    std::vector<engine::DrawableComponent*> drawables;
    g->GetComponentsInChildren(drawables, true);
    for (auto* d : drawables) d->sortingOrder = order;
    if (auto* sk = g->GetComponent<engine::SkeletonAnimation>()) sk->sortingOrder = order;
}

void EnemyShooter::SetBodyOrder(int order) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->sortingOrder = order;
}

// Body, gun and parts take neighbouring orders around one random number, which keeps a soldier's
// pieces together when several overlap. A draw of 450 puts the body at 449, the gun at 450, front
// parts at 451 and behind parts at 449.
void EnemyShooter::InitSortingOrder() {
    sortingOrder = engine::Random::Cosmetic().Range(200, 700);
    SetBodyOrder(sortingOrder - 1);
    if (gun != nullptr) SetOrder(gun->gameObject()->name(), sortingOrder);
    for (const auto& p : frontWeaponParts) SetOrder(p, sortingOrder + 1);
    for (const auto& p : behindWeaponParts) SetOrder(p, sortingOrder - 1);
}

// Attack comes after the direction and aim updates, so its decision uses this frame's values.
void EnemyShooter::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Patrol();
    Attack();
}

bool EnemyShooter::CheckTarget() {
    if (HasLiveTarget()) return true;
    CancelCombat();
    return false;
}

// The target is checked first because the approach and line of fire steps need one. The shot does
// not leave here: the attack is marked as the animation starts, and ReleaseAttack fires the gun
// later.
void EnemyShooter::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    GetCloseToTarget();
    CheckAllowAttackTarget();
    if (HasLineOfFire() && IsReadyAttack() && CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyShooter::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (gun != nullptr) gun->Attack(*this);
}

// ---- thrower ----

void EnemyThrower::Configure(const engine::Json& f) {
    EnemyShooter::Configure(f);
    // The current value is passed as the fallback, so a key missing from the template keeps the
    // default set in the header.
    grenadePrefab = engine::Read<std::string>(f, "grenadePrefab", grenadePrefab);
    throwStartPointName = engine::Read<std::string>(f, "throwStartPoint", throwStartPointName);
    throwDirection = engine::ReadVector2(f, "throwDirection", throwDirection);
}

// Clears a throw left pending from an earlier use of the unit.
void EnemyThrower::Renew() {
    flagThrow = false;
    EnemyShooter::Renew();
}

// ThrowGrenade asks for this same stats type, so the two must change together.
void EnemyThrower::LoadScriptableObject() { LoadStatsAs<SO_EnemyHasProjectileStats>(); }

engine::Vector2 EnemyThrower::ThrowStartPosition() const {
    if (engine::GameObject* p = gameObject()->FindDescendant(throwStartPointName)) return p->transform().position();
    return BodyCenterPoint().position();
}

// Does nothing, not even the sound, when the pool gives no grenade. Missing stats still allow the
// throw, but with zero damage and radius.
void EnemyThrower::ThrowGrenade(engine::Vector2 startPoint, engine::Vector2 endPoint) {
    EnemyServices& run = EnemyServices::Current();
    BaseGrenadeEnemy* g = TemplatePools<BaseGrenadeEnemy>::Current().Take(grenadePrefab, run.GroupGrenade());
    if (g == nullptr) return;
    const auto* s = StatsAs<SO_EnemyHasProjectileStats>();
    float damage = s ? s->ProjectileDamage() : 0;
    float radius = s ? s->ProjectileDamageRadius() : 0;
    AttackRecord record = MakeAttack(this, damage, radius, false, WeaponType::NormalGun, -1);
    engine::Vector2 dir = throwDirection;
    // throwDirection is written for an enemy facing right; facing left, (1, 1.2) becomes (-1,
    // 1.2).
    if (!IsFacingRight()) dir.x = -dir.x;
    g->Active(record, startPoint, endPoint, dir, run.GroupGrenade());
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_THROW_GRENADE);
}

}  // namespace game
