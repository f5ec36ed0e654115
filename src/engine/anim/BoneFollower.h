#pragma once
// Keeps its object on a bone of a skeleton: the bone's world position, and optionally its
// rotation and the skeleton's facing (a follower that follows the flip is mirrored with it, so a
// held gun stays upright when the skeleton faces left). Scale is never followed. It moves after
// the skeletons are posed in AnimationSystem's Update and again in LateUpdate, so whatever moved
// the skeleton during the frame is caught up with.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SkeletonAnimation;

class BoneFollower : public Component {
public:
    bool followRotation = true;
    bool followFlip = false;
    bool followZ = false;  // take the skeleton object's depth

    // False (logged) when the skeleton is missing or has no such bone.
    bool SetBone(SkeletonAnimation* skeleton, const std::string& boneName);
    void Clear();
    SkeletonAnimation* skeleton() const { return skeleton_.Get(); }
    const std::string& boneName() const { return boneName_; }

    // Moves the object onto the bone now.
    void Follow();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Follow(); }
    // Fields: "bone", "followRotation", "followFlip", "followZ"; the skeleton is the nearest
    // SkeletonAnimation in the object's parents unless set in code.
    void Configure(const Json& fields) override;
    void Start() override;
    std::string_view TypeName() const override { return "BoneFollower"; }

    static const std::vector<BoneFollower*>& Enabled();

private:
    Handle<SkeletonAnimation> skeleton_;
    std::string boneName_;
    int boneIndex_ = -1;
};

// A bone handle: the named bone of the skeleton is held at this object's world position while
// the handle is active and enabled (aiming: move the handle, the bone follows).
class BoneHandle : public Component {
public:
    bool SetBone(SkeletonAnimation* skeleton, const std::string& boneName);
    SkeletonAnimation* skeleton() const { return skeleton_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "BoneHandle"; }

private:
    Handle<SkeletonAnimation> skeleton_;
    std::string boneName_;
};

}  // namespace engine
