/*
 * Drives one skeleton from its animation tracks and pins chosen bones to world points or to other
 * objects. Each Advance moves the tracks, writes their values into the pose, then converts the
 * holds to skeleton space and recomputes the bone transforms. Holds must come after the tracks,
 * since both set a bone's position and the last one wins. Enabling and disabling keep the
 * component in the draw registry and in the list that Enabled returns.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {
std::vector<SkeletonAnimation*>& SkeletonRegistry() {
    static std::vector<SkeletonAnimation*> list;
    return list;
}
}  // namespace

SkeletonAnimation::SkeletonAnimation() : state_(std::make_unique<AnimationState>()) {}

// Repeats the removal done by OnDisable, so neither list is left with a pointer to a destroyed
// component.
SkeletonAnimation::~SkeletonAnimation() {
    DrawRegistry::Remove(this);
    auto& r = SkeletonRegistry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<SkeletonAnimation*>& SkeletonAnimation::Enabled() {
    return SkeletonRegistry();
}

bool SkeletonAnimation::Initialize(const std::string& resourcePath) {
    std::shared_ptr<const SkeletonData> data = SkeletonData::Load(resourcePath);
    if (!data) return false;
    return Initialize(std::move(data));
}

// Null data returns before anything is replaced, so an earlier skeleton and its state stay in use.
bool SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (!data) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    // Holds store bone indices of the old skeleton, which could name other bones or none in the
    // new one.
    holds_.clear();
    return true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    return skeleton_ && skeleton_->SetSkin(name);
}

// Gives "default" both when no skin was chosen and when there is no skeleton.
std::string SkeletonAnimation::skinName() const {
    return skeleton_ && skeleton_->skin() ? skeleton_->skin()->name : std::string("default");
}

// Goes through UpdateHolds because the flip changes the space that held targets are expressed in;
// the tracks are not applied again.
void SkeletonAnimation::SetFlipX(bool flip) {
    if (!skeleton_) return;
    skeleton_->flipX = flip;
    UpdateHolds();
}

// Two flips cancel out: a flipped skeleton on a flipped object faces right.
bool SkeletonAnimation::FacesLeft() const {
    bool objectFlipped = gameObject() != nullptr && transform().flipped();
    return flipX() != objectFlipped;
}

void SkeletonAnimation::SetColor(Color c) {
    if (skeleton_) skeleton_->color = c;
}

void SkeletonAnimation::SetAlpha(float a) {
    if (skeleton_) skeleton_->color.a = a;
}

Bone* SkeletonAnimation::FindBone(std::string_view name) {
    if (!skeleton_) return nullptr;
    Bone* b = skeleton_->FindBone(name);
    if (b == nullptr) Log::Warning("Bone not found: " + std::string(name) + " (" + skeleton_->data().path + ")");
    return b;
}

Vector2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    return transform().LocalToWorld().Apply(bone.SkeletonPosition());
}

// Transforms the bone's x axis as a direction, so the object's position has no effect while its
// rotation, scale and flip do. A world axis of (0, 1) gives 90 degrees.
float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    Vector2 axis = transform().LocalToWorld().ApplyVector({bone.world.a, bone.world.b});
    return std::atan2(axis.y, axis.x) * kRad2Deg;
}

// A bone has at most one hold, so a fixed point replaces an earlier point or handle.
bool SkeletonAnimation::SetBoneWorldPosition(std::string_view name, Vector2 world) {
    Bone* b = FindBone(name);
    if (b == nullptr) return false;
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.bone == b->index(); });
    if (it == holds_.end())
        holds_.push_back({b->index(), world, {}, false});
    else
        *it = {b->index(), world, {}, false};
    UpdateHolds();
    return true;
}

// The tracks are applied again because the held position was written into the pose. An unknown
// name gives -1, which matches no hold, and the pose is still refreshed.
void SkeletonAnimation::ReleaseBone(std::string_view name) {
    if (!skeleton_) return;
    int i = skeleton_->data().FindBone(name);
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.bone == i; }),
                 holds_.end());
    if (i >= 0) skeleton_->bones()[i].hasTarget = false;
    RefreshPose();
}

bool SkeletonAnimation::AttachBoneHandle(std::string_view name, GameObject* handle) {
    Bone* b = FindBone(name);
    if (b == nullptr || handle == nullptr) return false;
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.bone == b->index(); }),
                 holds_.end());
    // The position stored here is only a starting value; UpdateHolds reads it from the handle
    // again on each call.
    holds_.push_back({b->index(), handle->transform().position(), Handle<GameObject>(handle), true});
    UpdateHolds();
    return true;
}

// Releases every bone that follows this handle, and also those whose handle has died. The
// transforms are left as they are until the next pose update.
void SkeletonAnimation::DetachBoneHandle(const GameObject* handle) {
    if (!skeleton_) return;
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (it->byHandle && (it->handle.Get() == handle || !it->handle)) {
            skeleton_->bones()[it->bone].hasTarget = false;
            it = holds_.erase(it);
        } else {
            ++it;
        }
    }
}

// Rebuilds all bone targets from the hold list. World points are converted again on each call,
// because the object may have moved, turned or flipped since the last one.
void SkeletonAnimation::UpdateHolds() {
    if (!skeleton_) return;
    // Without an owning object, world space and skeleton space are taken as the same.
    Affine2 toSkeleton = gameObject() ? transform().LocalToWorld().Inverse() : Affine2{};
    // Clearing the targets first means a hold dropped in the loop below leaves its bone free.
    for (Bone& b : skeleton_->bones()) b.hasTarget = false;
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (it->byHandle) {
            GameObject* h = it->handle.Get();
            if (h == nullptr) {  // the handle is gone: the bone goes back to its animation
                it = holds_.erase(it);
                continue;
            }
            it->world = h->transform().position();
        }
        Bone& b = skeleton_->bones()[it->bone];
        b.hasTarget = true;
        b.target = toSkeleton.Apply(it->world);
        ++it;
    }
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::RefreshPose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    UpdateHolds();
}

// The step is scaled here, so a dt of 0.02 with a timeScale of 0.5 moves the tracks by 0.01. A
// timeScale of 0 still poses the skeleton and follows the handles.
void SkeletonAnimation::Advance(float dt) {
    if (!skeleton_) return;
    state_->Update(dt * timeScale);
    RefreshPose();
}

void SkeletonAnimation::OnEnable() {
    DrawRegistry::Add(this);
    auto& r = SkeletonRegistry();
    // The check keeps a repeated enable from listing the component twice, which would make users
    // of the list visit it twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void SkeletonAnimation::OnDisable() {
    DrawRegistry::Remove(this);
    auto& r = SkeletonRegistry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void SkeletonAnimation::OnDestroy() {
    OnDisable();
}

// A skeleton faded to zero alpha counts as not visible, though Advance still poses it.
bool SkeletonAnimation::Visible() const {
    return skeleton_ != nullptr && isActiveAndEnabled() && skeleton_->color.a > 0;
}

float SkeletonAnimation::SortingZ() const {
    return gameObject() ? transform().z() : 0.0f;
}

// The skeleton is loaded first because the skin, flip, colour and animation below act on it. Most
// missing fields keep their current value, so a second call can change just a few.
void SkeletonAnimation::Configure(const Json& f) {
    if (auto it = f.find("skeleton"); it != f.end() && it->is_string()) Initialize(it->get<std::string>());
    timeScale = ReadAmount(f, "timeScale", timeScale);
    unscaledTime = Read<bool>(f, "unscaledTime", unscaledTime);
    if (auto it = f.find("sortingLayer"); it != f.end())
        sortingLayer = it->is_string() ? SortingLayers::Id(it->get<std::string>()) : ReadJsonNumber<int>(*it);
    sortingOrder = Read<int>(f, "sortingOrder", sortingOrder);
    // Timing and sorting fields are kept even without a skeleton; the rest need one.
    if (!skeleton_) return;
    if (auto it = f.find("skin"); it != f.end() && it->is_string()) SetSkin(it->get<std::string>());
    skeleton_->flipX = Read<bool>(f, "flipX", skeleton_->flipX);
    skeleton_->color = ReadColor(f, "color", skeleton_->color);
    if (auto it = f.find("animation"); it != f.end() && it->is_string() && !it->get<std::string>().empty())
        state_->SetAnimation(0, it->get<std::string>(), Read<bool>(f, "loop", true));
    // Poses once at the end, so the new skin, flip and animation show without waiting for an
    // Advance.
    RefreshPose();
}

}  // namespace engine
