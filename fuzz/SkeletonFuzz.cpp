// Skeletons: the input is parsed as a skeleton's clip table; a table that parses is posed with
// every skin and every animation at its start, middle and end, and its bones' transforms worked out.
#include "FuzzSupport.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    auto doc = fuzz::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    std::shared_ptr<engine::SkeletonData> parsed = engine::SkeletonData::Parse(*doc, "fuzz input");
    if (!parsed) return 0;
    engine::Skeleton skeleton(parsed);
    for (const engine::Skin& skin : parsed->skins) {
        skeleton.SetSkin(skin.name);
        for (int slot = 0; slot < static_cast<int>(parsed->slots.size()); ++slot) (void)skeleton.SlotAttachment(slot);
    }
    for (const engine::Animation& animation : parsed->animations) {
        for (float t : {0.0f, animation.duration * 0.5f, animation.duration}) {
            skeleton.SetToSetupPose();
            animation.Apply(skeleton.pose(), skeleton.setupPose(), t);
            skeleton.flipX = !skeleton.flipX;
            skeleton.UpdateWorldTransform();
        }
    }
    return 0;
}
