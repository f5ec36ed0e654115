/*
 * Mounts a knife on its carrier's knife bone and shows it; Awake must run before Active, which
 * uses the bone follower unchecked.
 */
#include "enemies/BaseMeleeWeaponEnemy.h"

#include "enemies/BaseEnemy.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

void BaseMeleeWeaponEnemy::Awake() {
    // A follower already present is kept; one is added only when there is none.
    bone_ = GetComponent<engine::BoneFollower>();
    if (bone_ == nullptr) bone_ = gameObject()->AddComponent<engine::BoneFollower>();
}

void BaseMeleeWeaponEnemy::Active(BaseEnemy& shooter) {
    bone_->followRotation = true;
    bone_->followZ = true;
    bone_->followFlip = true;
    bone_->SetBone(shooter.skeletonAnimation(), shooter.Settings().knifeBone);
    gameObject()->SetActive(true);
}

}  // namespace game
