#pragma once
// Member reading of the statistics assets, for their .cpp files only.
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"

namespace game {

// A member every asset of the class must carry.
template <class T>
void ReadStat(engine::JsonReader& r, const engine::Json& j, std::string_view key, T& out) {
    if (!r.ok()) return;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        r.Fail("missing member \"" + std::string(key) + "\"");
        return;
    }
    r.Field(j, key, out);
}

}  // namespace game
