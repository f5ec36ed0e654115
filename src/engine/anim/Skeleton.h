#pragma once
// A posed skeleton: the local pose of every bone and slot, and the bones' transforms in skeleton
// space (the owning object's local space, with the horizontal flip applied).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace engine {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
struct SlotPose {
    Color color{};
    const std::string* attachment = nullptr;  // into the data; null for none
    bool attachmentKeyed = false;             // an animation set it (mixing rule)
};
struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

struct Bone {
    const BoneData* data = nullptr;
    Affine2 world;  // skeleton space
    bool hasTarget = false;
    Vector2 target{};  // skeleton-space position the bone is held at (aiming)
    // The cosine and sine of the rotation last posed, worked out again only when it changes.
    float posedRotation = 0, posedCos = 1, posedSin = 0;

    const std::string& name() const { return data->name; }
    int index() const { return data->index; }
    Vector2 SkeletonPosition() const { return {world.tx, world.ty}; }
    float SkeletonRotation() const;  // degrees of the bone's x axis in skeleton space
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    SkeletonPose& pose() { return pose_; }
    const SkeletonPose& pose() const { return pose_; }
    const SkeletonPose& setupPose() const { return setup_; }
    void SetToSetupPose() { pose_ = setup_; }
    // Recomputes the bones' transforms from the pose, the flip and the held bones.
    void UpdateWorldTransform();

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    Bone* FindBone(std::string_view name);

    // Attachments are looked up in the current skin, then in the default skin.
    bool SetSkin(std::string_view name);
    const Skin* skin() const { return skin_; }
    const Attachment* SlotAttachment(int slot) const;

    bool flipX = false;
    Color color{};  // multiplies every slot

private:
    std::shared_ptr<const SkeletonData> data_;
    SkeletonPose setup_;
    SkeletonPose pose_;
    std::vector<Bone> bones_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
