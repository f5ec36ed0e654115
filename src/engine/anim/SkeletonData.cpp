/*
 * Stores skeleton data by resource path and turns keyed timelines into pose values. Load looks in
 * a cache shared by the whole program and parses only on a miss, while Register fills the same
 * cache directly. Animation::Apply samples each timeline at a time and writes the result over the
 * pose, leaving bones and slots without keys untouched. The lookups by name are linear searches
 * that return the first match.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// Keys are sorted by time; before the first key the first value holds, after the last the last.
template <class Key, class Fn>
void Sample(const std::vector<Key>& keys, float time, Fn&& fn) {
    // With no keys the callback never runs, so the pose keeps its value.
    if (keys.empty()) return;
    if (time <= keys.front().time) return fn(keys.front(), keys.front(), 0.0f);
    if (time >= keys.back().time) return fn(keys.back(), keys.back(), 0.0f);
    // Finds the first key later than the time. The two returns above ensure that this key and the
    // one before it exist. With keys at 1 and 3, a time of 1.5 gives a fraction of 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    fn(a, b, span > 0 ? (time - a.time) / span : 1.0f);
}

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

const Attachment* Skin::Find(int slot, const std::string& name) const {
    auto it = attachments.find(std::make_pair(slot, name));
    return it == attachments.end() ? nullptr : &it->second;
}

// Values are computed from the setup pose and not from the current one, so applying the same time
// twice gives the same result. The pose and setup must have an entry for each bone and slot the
// timelines name.
void Animation::Apply(SkeletonPose& pose, const SkeletonPose& setup, float time) const {
    for (const BoneTimeline& tl : bones) {
        BonePose& p = pose.bones[tl.bone];
        const BonePose& s = setup.bones[tl.bone];
        Sample(tl.keys, time, [&](const BoneKey& a, const BoneKey& b, float t) {
            // Plain linear blending, also for angles: halfway from 350 to 10 is 180, not 0.
            float x = a.x + (b.x - a.x) * t;
            float y = a.y + (b.y - a.y) * t;
            switch (tl.property) {
                case BoneProperty::Rotate:
                    // With a setup rotation of 10 and a sampled 20, the bone is posed at 30.
                    p.rotation = s.rotation + x;
                    break;
                case BoneProperty::Translate:
                    p.x = s.x + x;
                    p.y = s.y + y;
                    break;
                case BoneProperty::Scale:
                    // Scale multiplies, so a setup scale of 2 and a key of 1.5 give 3.
                    p.scaleX = s.scaleX * x;
                    p.scaleY = s.scaleY * y;
                    break;
            }
        });
    }
    for (const SlotTimeline& tl : slots) {
        SlotPose& p = pose.slots[tl.slot];
        // A keyed colour replaces the slot's colour outright and is not combined with the setup
        // colour.
        Sample(tl.colors, time,
               [&](const ColorKey& a, const ColorKey& b, float t) { p.color = LerpColor(a.color, b.color, t); });
        // Stepped: the last key at or before the time; nothing before the first key.
        const AttachmentKey* hit = nullptr;
        // Stopping at the first later key relies on the keys being sorted by time.
        for (const AttachmentKey& k : tl.attachments) {
            if (k.time > time) break;
            hit = &k;
        }
        if (hit != nullptr) {
            // The pose points at the name inside this animation's key, so the animation must
            // outlive the pose's use of it.
            p.attachment = hit->visible && !hit->name.empty() ? &hit->name : nullptr;
            // Set even when the key hides the slot, so a keyed null can be told from a slot no key
            // has touched.
            p.attachmentKeyed = true;
        }
    }
}

const Animation& Animation::Empty() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// Returns the stored index, which Skeleton uses as a position in its bone list, so the two must
// agree.
int SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const SlotData& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    // A stored null also counts as found, which is how a failed path is answered without another
    // read.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    JsonError error;
    std::shared_ptr<const Json> json = Resources::LoadJsonShared(resourcePath, ResourceKind::Text, &error);
    if (!json) {
        Log::Error("Skeleton not loaded: " + FormatJsonError(error));
        cache[resourcePath] = nullptr;  // asked again, it fails quietly instead of reading again
        return nullptr;
    }
    std::shared_ptr<const SkeletonData> data = Parse(*json, Resources::DisplayName(resourcePath, ResourceKind::Text));
    // A null from Parse is stored too, so malformed data is not parsed again until the cache is
    // cleared or the path registered.
    cache[resourcePath] = data;
    return data;
}

// Replaces any entry for the path, including a remembered failure. Skeletons already built keep
// the data they share.
void SkeletonData::Register(const std::string& resourcePath, std::shared_ptr<const SkeletonData> data) {
    Cache()[resourcePath] = std::move(data);
}

void SkeletonData::ClearCache() {
    Cache().clear();
}

}  // namespace engine
