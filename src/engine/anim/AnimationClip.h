#pragma once
// A clip for level and interface objects: keyed local position, rotation, scale, colour and
// active flag of the object and of named children, with named events at times. Keys are
// interpolated linearly, except the active flag, which steps.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;
struct JsonError;

enum class ClipProperty { Position, Rotation, Scale, Color, Active };

struct ClipKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};  // x y | angle | x y | r g b a | active (v[0] != 0)
};

struct ClipCurve {
    std::string path;  // "" for the animated object, else a child path ("door/left") or name
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys;  // sorted by time
};

struct ClipEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    // The curve's value at `time` (held before the first key and after the last).
    static void Sample(const ClipCurve& curve, float time, float out[4]);

    // Reads {"name", "duration", "loop", "curves": [{"path", "property", "keys": [{"time",
    // "value"}]}], "events": [{"time", "name", ...}]}. Empty, with `error` filled (file and JSON
    // pointer under `pointer`), when malformed.
    static std::optional<AnimationClip> Parse(const Json& json, const std::string& file, const std::string& pointer,
                                              JsonError& error);
};

}  // namespace engine
