#pragma once
// Registers the animation components by type name for templates: "SkeletonAnimation",
// "BoneFollower", "BoneHandle", "ClipAnimator". Called once at start-up.
namespace engine {
void RegisterAnimComponents();
}
