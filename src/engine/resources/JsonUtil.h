#pragma once
// Readers for the engine's value types in authored JSON. Include only from .cpp files
// (it brings in the whole JSON library). A vector is [x, y] or {"x": .., "y": ..}; a colour
// is [r, g, b(, a)] in 0..1, {"r":..} or "#rrggbb(aa)". Wrong shapes throw
// nlohmann::json::type_error, which the template loader reports with the file and path.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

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
template <class T>
T Read(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : it->template get<T>();
}

}  // namespace engine
