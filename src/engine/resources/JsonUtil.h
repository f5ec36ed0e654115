#pragma once
// Readers for the engine's value types in authored JSON. Include only from .cpp files
// (it brings in the whole JSON library). A vector is [x, y] or {"x": .., "y": ..}; a colour
// is [r, g, b(, a)] in 0..1, {"r", "g", "b", "a"} (any of them, an absent one full) or
// "#rrggbb(aa)". Numbers outside their type's range are refused. Wrong shapes throw
// nlohmann::json::type_error, which the template loader reports with the file and path.
// Layers are read by name against the engine's layer table; a fault there is a JsonFault.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"

namespace engine {

using Json = nlohmann::ordered_json;

Vector2 ReadVector2(const Json& j);
Vector3 ReadVector3(const Json& j);
Color ReadColor(const Json& j);

inline Vector2 ReadVector2(const Json& j, const char* key, Vector2 fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : ReadVector2(*it);
}
inline Color ReadColor(const Json& j, const char* key, Color fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : ReadColor(*it);
}
// A member, or `fallback` when absent. Numbers go through the checked conversion: a value
// outside T's range throws like a wrong type.
template <class T>
T Read(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        return ReadJsonNumber<T>(*it);
    else
        return it->template get<T>();
}
// A number member that must lie in [min, max] (a speed not below 0, a size above nothing).
template <class T>
T ReadInRange(const Json& j, const char* key, T fallback, T min, T max) {
    T v = Read<T>(j, key, fallback);
    if (v < min || v > max) {
        throw Json::type_error::create(302,
                                       std::string(key) + " must lie in " + Json(min).dump() + ".." + Json(max).dump() +
                                           ", not " + j.at(key).dump(),
                                       &j.at(key));
    }
    return v;
}
// A number member that is an amount (a speed, size, time or distance): not below 0.
inline float ReadAmount(const Json& j, const char* key, float fallback) {
    float v = Read<float>(j, key, fallback);
    if (v < 0)
        throw Json::type_error::create(302, std::string(key) + " must not be below 0, not " + j.at(key).dump(),
                                       &j.at(key));
    return v;
}

// A fault that the JSON library cannot see (a layer name the table does not know). Its error
// names the file (empty when the reader was not told it: the template loader then fills in the
// template it was building), the pointer of the faulty value and what is wrong.
class JsonFault : public std::runtime_error {
public:
    explicit JsonFault(JsonError error);
    const JsonError& error() const { return error_; }

private:
    JsonError error_;
};

// The layer a name stands for. A value that is no string, or a name the layer table does not
// know, is a JsonFault of `file` at `pointer` that names the layer.
int ReadLayer(const Json& name, std::string_view file = {}, std::string_view pointer = {});
// A layer mask: a list of layer names (["Ground", "Obstacle"]) or a number (the mask itself).
// Anything else, and any entry ReadLayer refuses, is a JsonFault (pointer "<pointer>/<index>").
int ReadLayerMask(const Json& value, std::string_view file = {}, std::string_view pointer = {});
// `fields[key]` as a mask, or `fallback` when absent; faults point at "/<key>...".
int ReadLayerMask(const Json& fields, const char* key, int fallback, std::string_view file = {});

}  // namespace engine
