#pragma once
// The animated skeleton of an object: its data, pose, AnimationState and drawing.
//
// It advances in AnimationSystem's Update phase (after every component's Update and the
// sequences, before LateUpdate), by Time::deltaTime (or the unscaled frame time with
// `unscaledTime`) times `timeScale`; its callbacks run there, so what they change is seen by
// LateUpdate and drawing in the same frame. It draws its slots' shapes in the world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

class SkeletonAnimation : public Component, public Drawable {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // Builds the skeleton from "Skeleton/<name>"; false (logged) when it cannot be loaded, and
    // the component then draws nothing and plays nothing. A new skeleton comes with a new state:
    // listeners and tracks of the old one are dropped.
    bool Initialize(const std::string& resourcePath);
    bool Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }

    AnimationState& state() { return *state_; }
    AnimationState* animationState() { return state_.get(); }
    Skeleton* skeleton() { return skeleton_.get(); }
    const Skeleton* skeleton() const { return skeleton_.get(); }

    bool SetSkin(std::string_view name);
    std::string skinName() const;
    bool flipX() const { return skeleton_ && skeleton_->flipX; }
    void SetFlipX(bool flip);
    // The skeleton faces left in the world (its own flip against the object's).
    bool FacesLeft() const;
    Color color() const { return skeleton_ ? skeleton_->color : Color::White(); }
    void SetColor(Color c);
    void SetAlpha(float a);

    Bone* FindBone(std::string_view name);
    Vector2 BoneWorldPosition(const Bone& bone) const;
    float BoneWorldRotation(const Bone& bone) const;  // degrees of the bone's x axis in the world
    // Holds a bone at a world point (aiming) until released; its animated rotation stays.
    bool SetBoneWorldPosition(std::string_view bone, Vector2 world);
    void ReleaseBone(std::string_view bone);
    // The bone follows `handle`'s world position every frame, until detached or the handle dies.
    bool AttachBoneHandle(std::string_view bone, GameObject* handle);
    void DetachBoneHandle(const GameObject* handle);

    float timeScale = 1;
    bool unscaledTime = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // One step: advance the tracks by `dt`, pose the skeleton. AnimationSystem calls it.
    void Advance(float dt);
    // Poses the skeleton from the tracks as they are, without moving time.
    void RefreshPose();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fields: "skeleton", "skin", "animation" (played on track 0), "loop", "timeScale", "flipX",
    // "color", "sortingLayer" (name or number), "sortingOrder", "unscaledTime".
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "SkeletonAnimation"; }

    void Draw(Renderer& renderer, const Camera& camera) override;
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    bool Visible() const override;
    float SortingZ() const override;

    // The enabled skeleton components, in the order they were enabled.
    static const std::vector<SkeletonAnimation*>& Enabled();

private:
    struct Hold {
        int bone;
        Vector2 world;
        Handle<GameObject> handle;  // empty for a fixed point
        bool byHandle;
    };
    void UpdateHolds();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Hold> holds_;
    bool registered_ = false;
};

}  // namespace engine
