#pragma once
// Readers for the engine's value types in authored JSON. Include only from .cpp files
// (it brings in the whole JSON library). A vector is [x, y] or {"x": .., "y": ..}; a colour
// is [r, g, b(, a)] in 0..1, {"r":..} or "#rrggbb(aa)". Wrong shapes throw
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

// An integer member written with a fraction or beyond the type's range is a JsonFault (the
// library would convert it regardless, which is undefined past the range).
template <class T>
T Read(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number_float()) {
            const double v = it->template get<double>();
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            const double high = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;  // exact: a power of two
            if (!(v >= low && v < high) || v != std::floor(v))
                throw JsonFault(JsonError{"", JsonPointerAppend("", key),
                                          "expected a whole number from " +
                                              std::to_string(std::numeric_limits<T>::min()) + " to " +
                                              std::to_string(std::numeric_limits<T>::max())});
        }
    }
    return it->template get<T>();
}

// The layer a name stands for. A value that is no string, or a name the layer table does not
// know, is a JsonFault of `file` at `pointer` that names the layer.
int ReadLayer(const Json& name, std::string_view file = {}, std::string_view pointer = {});
// A layer mask: a list of layer names (["Ground", "Obstacle"]) or a number (the mask itself).
// Anything else, and any entry ReadLayer refuses, is a JsonFault (pointer "<pointer>/<index>").
int ReadLayerMask(const Json& value, std::string_view file = {}, std::string_view pointer = {});
// `fields[key]` as a mask, or `fallback` when absent; faults point at "/<key>...".
int ReadLayerMask(const Json& fields, const char* key, int fallback, std::string_view file = {});

}  // namespace engine
