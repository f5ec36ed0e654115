/*
 * Mounts a gun on a bone of its carrier and turns each attack into an optional muzzle flash and
 * one pooled bullet. Awake has to run before Active, which uses the bone follower without checking
 * it. Attack goes through Fire, the shot shared by all guns, which hands back the bullet so that a
 * subclass can add to it, as the bazooka does with a target. The sniper's laser is switched on its
 * own and plays no part in firing.
 */
#include "enemies/BaseGunEnemy.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "weapons/BaseBullet.h"
#include "weapons/ProjectilePools.h"

namespace game {

void BaseGunEnemy::Configure(const engine::Json& f) {
    // Each field's present value is passed as the fallback for a key the JSON leaves out.
    bulletPrefab = engine::Read<std::string>(f, "bulletPrefab", bulletPrefab);
    muzzlePrefab = engine::Read<std::string>(f, "muzzlePrefab", muzzlePrefab);
    firePointName = engine::Read<std::string>(f, "firePoint", firePointName);
    muzzlePointName = engine::Read<std::string>(f, "muzzlePoint", muzzlePointName);
}

void BaseGunEnemy::Awake() {
    spr_ = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // The names are looked up once, so a name configured after this has no effect on the stored
    // points.
    firePoint_ = gameObject()->FindDescendant(firePointName);
    muzzlePoint_ = gameObject()->FindDescendant(muzzlePointName);
    bone_ = GetComponent<engine::BoneFollower>();
    if (bone_ == nullptr) bone_ = gameObject()->AddComponent<engine::BoneFollower>();
}

// A gun without a fire point shoots from its own origin, so the result is never null and Fire can
// dereference it.
engine::Transform* BaseGunEnemy::firePoint() const { return firePoint_ ? &firePoint_->transform() : &transform(); }

void BaseGunEnemy::Active(BaseEnemy& shooter) {
    bone_->followRotation = true;
    bone_->followZ = true;
    bone_->followFlip = true;
    bone_->SetBone(shooter.skeletonAnimation(), shooter.Settings().gunBone);
    gameObject()->SetActive(true);
}

BaseBullet* BaseGunEnemy::Fire(BaseEnemy& attacker) {
    // The flash needs both a template and a muzzle point; lacking either skips the flash but not
    // the bullet.
    if (!muzzlePrefab.empty() && muzzlePoint_ != nullptr) {
        // One flash object is made on the first shot and reused. If making it fails, the pointer
        // stays null and the next shot tries again.
        if (muzzle_ == nullptr) {
            // The flash becomes a sibling of the muzzle point, or a child of the gun when the
            // point has no parent. It is placed only once, here.
            engine::GameObject* parent = muzzlePoint_->parent() ? muzzlePoint_->parent() : gameObject();
            muzzle_ = engine::Templates::Instantiate(muzzlePrefab, parent);
            if (muzzle_ != nullptr) {
                muzzle_->transform().SetPosition(muzzlePoint_->transform().position());
                muzzle_->transform().SetRotation(muzzlePoint_->transform().rotation());
            }
        }
        if (muzzle_ != nullptr) {
            muzzle_->SetActive(true);
            Invoke("HideMuzzle", kMuzzleShowTime, [this] {
                if (muzzle_) muzzle_->SetActive(false);
            });
        }
    }
    // With no template, or nothing from the pool, the caller gets null although the flash may
    // already be showing.
    if (bulletPrefab.empty()) return nullptr;
    BaseBullet* bullet = ProjectilePools::Current().Take(bulletPrefab);
    if (bullet == nullptr) return nullptr;
    // A carrier without stats fires at speed 0.
    float speed = attacker.baseStats ? attacker.baseStats->BulletSpeed() : 0;
    bullet->Active(attacker.GetCurentAttackData(), *firePoint(), speed, EnemyServices::Current().GroupBullet());
    return bullet;
}

void BaseGunEnemy::Attack(BaseEnemy& attacker) { Fire(attacker); }

void GunEnemyAWP::Configure(const engine::Json& f) {
    BaseGunEnemy::Configure(f);
    laserAimName = engine::Read<std::string>(f, "laserAim", laserAimName);
}

void GunEnemyAWP::Awake() {
    BaseGunEnemy::Awake();
    laserAim_ = gameObject()->FindDescendant(laserAimName);
    // The laser starts dark whatever state the template left it in.
    ActiveLaserAim(false);
}

void GunEnemyAWP::ActiveLaserAim(bool isActive) {
    // SetActive is called only on a real change, so callers may repeat the same value freely.
    if (laserAim_ != nullptr && laserAim_->activeSelf() != isActive) laserAim_->SetActive(isActive);
}

bool GunEnemyAWP::IsLaserShown() const { return laserAim_ != nullptr && laserAim_->activeSelf(); }

void GunEnemyBazooka::Attack(BaseEnemy& attacker) {
    BaseBullet* rocket = Fire(attacker);
    if (rocket == nullptr) return;
    // The rocket is already active here; with no target it is simply given none.
    if (BaseUnit* t = attacker.Target()) rocket->SetTarget(t->BodyCenterPoint().gameObject());
}

}  // namespace game
