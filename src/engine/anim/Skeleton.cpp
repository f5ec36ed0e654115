/*
 * Turns a skeleton's local pose into bone transforms and finds the art each slot shows. The
 * constructor copies the data's setup values into a setup pose, starts the current pose from it
 * and computes the first transforms. Later changes to the pose, the flip or a bone's target show
 * in the transforms only after UpdateWorldTransform runs again.
 */
#include "engine/anim/Skeleton.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

float Bone::SkeletonRotation() const {
    return std::atan2(world.b, world.a) * kRad2Deg;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    for (const BoneData& b : data_->bones) {
        setup_.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
        bones_.push_back(Bone{&b});
    }
    // The attachment pointer aims at the string inside the shared data, which data_ keeps alive.
    for (const SlotData& s : data_->slots)
        setup_.slots.push_back({s.color, s.attachment.empty() ? nullptr : &s.attachment, false});
    pose_ = setup_;
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
    const Affine2 flip{flipX ? -1.0f : 1.0f, 0, 0, 1, 0, 0};
    // One forward pass is enough because a parent comes before its children, so its transform is
    // already new when a child reads it.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        BonePose& p = pose_.bones[i];
        const Affine2& parent = bone.data->parent >= 0 ? bones_[bone.data->parent].world : flip;
        // A held bone keeps its animated rotation and scale; only its position is pinned.
        if (bone.hasTarget) {
            // The target is brought into the parent's space and stored in the pose itself,
            // replacing the animated position there until something poses the bone again.
            Vector2 local = parent.Inverse().Apply(bone.target);
            p.x = local.x;
            p.y = local.y;
        }
        // Comparing bits lets an unchanged rotation skip the trigonometry, even a NaN, which would
        // never equal itself as a float.
        if (std::bit_cast<uint32_t>(p.rotation) != std::bit_cast<uint32_t>(bone.posedRotation)) {
            float r = p.rotation * kDeg2Rad;
            bone.posedCos = std::cos(r);
            bone.posedSin = std::sin(r);
            bone.posedRotation = p.rotation;
        }
        const float cs = bone.posedCos, sn = bone.posedSin;
        Affine2 local{cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY, cs * p.scaleY, p.x, p.y};
        bone.world = parent * local;
    }
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* s = data_->FindSkin(name);
    if (s == nullptr) {
        Log::Warning("Skin not found: " + std::string(name) + " (" + data_->path + ")");
        return false;
    }
    skin_ = s;
    return true;
}

// An index out of range, an empty name or a name in neither skin gives null.
const Attachment* Skeleton::SlotAttachment(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(pose_.slots.size())) return nullptr;
    const std::string* name = pose_.slots[slot].attachment;
    if (name == nullptr || name->empty()) return nullptr;
    if (skin_ != nullptr)
        if (const Attachment* a = skin_->Find(slot, *name)) return a;
    const Skin* def = data_->DefaultSkin();
    return def ? def->Find(slot, *name) : nullptr;
}

}  // namespace engine
