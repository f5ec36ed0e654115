/*
 * Ties four animation component classes to string keys in the registry; templates name components
 * by these strings, so changing one breaks the templates that use it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<BoneFollower>("BoneFollower");
    ComponentRegistry::Register<BoneHandle>("BoneHandle");
    ComponentRegistry::Register<ClipAnimator>("ClipAnimator");
}

}  // namespace engine
