/*
 * Ties objects and bones together in both directions: a BoneFollower copies a bone's placement
 * onto its object, while a BoneHandle registers its object with the skeleton under a bone's name.
 * A follower looks its bone up once, in SetBone, and Follow then uses the stored index. OnEnable
 * and OnDisable keep the shared list of followers, through which they can be moved together.
 */
#include "engine/anim/BoneFollower.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {
std::vector<BoneFollower*>& Followers() {
    static std::vector<BoneFollower*> list;
    return list;
}
}  // namespace

const std::vector<BoneFollower*>& BoneFollower::Enabled() {
    return Followers();
}

bool BoneFollower::SetBone(SkeletonAnimation* skeleton, const std::string& boneName) {
    // Cleared up front, so a failed call leaves the follower on no bone instead of on the old one.
    Clear();
    if (skeleton == nullptr || !skeleton->valid()) {
        Log::Warning("Bone follower without a skeleton: " + boneName);
        return false;
    }
    Bone* b = skeleton->FindBone(boneName);
    if (b == nullptr) return false;
    skeleton_ = Handle<SkeletonAnimation>(skeleton);
    boneName_ = boneName;
    boneIndex_ = b->index();
    Follow();
    return true;
}

void BoneFollower::Clear() {
    skeleton_.Reset();
    boneName_.clear();
    boneIndex_ = -1;
}

void BoneFollower::Follow() {
    SkeletonAnimation* s = skeleton_.Get();
    if (s == nullptr || !s->valid() || gameObject() == nullptr) return;
    const Bone& bone = s->skeleton()->bones()[boneIndex_];
    Transform& t = transform();
    t.SetPosition(s->BoneWorldPosition(bone));
    if (followZ) {
        Transform* parent = t.parent();
        // The parent's depth is taken off to get a local one: a skeleton at 5 and a parent at 2
        // give 3.
        t.SetLocalZ(s->transform().z() - (parent ? parent->z() : 0.0f));
    }
    if (followFlip) {
        Transform* parent = t.parent();
        bool parentFlipped = parent != nullptr && parent->flipped();
        // The parent's flip counts too: with the skeleton facing left under a flipped parent, the
        // object needs no flip of its own.
        t.SetLocalFlip(s->FacesLeft() != parentFlipped);
    }
    // The right axis lies along the bone; a mirrored follower keeps its up axis up.
    if (followRotation) t.SetRotation(s->BoneWorldRotation(bone));
}

void BoneFollower::OnEnable() {
    auto& f = Followers();
    if (std::find(f.begin(), f.end(), this) == f.end()) f.push_back(this);
}

void BoneFollower::OnDisable() {
    auto& f = Followers();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void BoneFollower::Configure(const Json& fields) {
    followRotation = Read<bool>(fields, "followRotation", followRotation);
    followFlip = Read<bool>(fields, "followFlip", followFlip);
    followZ = Read<bool>(fields, "followZ", followZ);
    boneName_ = Read<std::string>(fields, "bone", boneName_);
}

void BoneFollower::Start() {
    if (skeleton_ || boneName_.empty() || gameObject() == nullptr) return;
    // The name is passed as a copy because SetBone takes a reference and clears boneName_ before
    // it looks the bone up.
    if (SkeletonAnimation* s = gameObject()->GetComponentInParent<SkeletonAnimation>())
        SetBone(s, std::string(boneName_));
}

bool BoneHandle::SetBone(SkeletonAnimation* skeleton, const std::string& boneName) {
    // The old skeleton is let go before the new one is checked, so a false return leaves the
    // handle on no bone.
    if (SkeletonAnimation* old = skeleton_.Get()) old->DetachBoneHandle(gameObject());
    skeleton_.Reset();
    boneName_.clear();
    if (skeleton == nullptr || skeleton->FindBone(boneName) == nullptr) return false;
    skeleton_ = Handle<SkeletonAnimation>(skeleton);
    boneName_ = boneName;
    if (isActiveAndEnabled()) skeleton->AttachBoneHandle(boneName_, gameObject());
    return true;
}

void BoneHandle::OnEnable() {
    if (SkeletonAnimation* s = skeleton_.Get()) s->AttachBoneHandle(boneName_, gameObject());
}

void BoneHandle::OnDisable() {
    if (SkeletonAnimation* s = skeleton_.Get()) s->DetachBoneHandle(gameObject());
}

}  // namespace engine
