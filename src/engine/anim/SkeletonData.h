#pragma once
// A skeleton's clip table: bones, slots, skins with their shape art, and animations. Parsed once
// per resource path and shared by every skeleton built from it. The file format is described in
// docs/anim.md.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/resources/JsonError.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always before the bone itself
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

enum class ShapeType { Rect, Circle, Polygon, Line };

// Shape art drawn in its bone's space.
struct Attachment {
    std::string name;
    ShapeType type = ShapeType::Rect;
    Vector2 offset{};    // rect and circle centre
    float rotation = 0;  // rect, degrees
    float width = 0, height = 0;
    float radius = 0;
    float lineWidth = 0.05f;      // line, world units
    std::vector<Vector2> points;  // polygon outline, or the line's points
    Color color{};
    std::string image;  // optional picture drawn into the rect instead of a filled shape
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachment;  // setup attachment; empty for none
    Color color{};
};

struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments;  // (slot, name)
    const Attachment* Find(int slot, const std::string& name) const;
};

struct EventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Keyed values are offsets from the setup pose: rotation and translation add, scale multiplies.
enum class BoneProperty { Rotate, Translate, Scale };

struct BoneKey {
    float time = 0;
    float x = 0, y = 0;  // rotate uses x
};
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;
};
struct ColorKey {
    float time = 0;
    Color color{};
};
struct AttachmentKey {
    float time = 0;
    bool visible = true;
    std::string name;  // empty and invisible hides the slot
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> colors;            // linear
    std::vector<AttachmentKey> attachments;  // stepped
};

struct SkeletonPose;

class Animation {
public:
    std::string name;
    float duration = 0;
    bool loop = false;  // the authored default; play calls choose for themselves
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventData> events;  // sorted by time

    // Writes the animated values at `time` over `pose`, relative to `setup`.
    void Apply(SkeletonPose& pose, const SkeletonPose& setup, float time) const;
    // The animation with no timelines and no length, used to mix a track out.
    static const Animation& Empty();
};

class SkeletonData {
public:
    std::string path;  // resource path it came from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // draw order, back to front
    std::vector<Skin> skins;      // "default" first
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
    const Animation* FindAnimation(std::string_view name) const;

    // Builds the data from a parsed clip table; null when it is malformed, the fault (`source`
    // and the JSON path) written to `fault` when given, else logged.
    static std::shared_ptr<SkeletonData> Parse(const Json& json, std::string source, JsonError* fault = nullptr);
    // Loads "Skeleton/<name>" through the resources, parsing each path once.
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);
    // Puts data under a path without a file (tests, generated skeletons).
    static void Register(const std::string& resourcePath, std::shared_ptr<const SkeletonData> data);
    static void ClearCache();
};

}  // namespace engine
