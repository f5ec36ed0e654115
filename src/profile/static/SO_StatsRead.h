#pragma once
// Member reading of the statistics assets, for their .cpp files only.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/resources/JsonReader.h"

namespace game {

// A member every asset of the class must carry. Statistics are amounts, times, speeds, rates,
// counts and levels: a number below 0 is refused.
template <class T>
void ReadStat(engine::JsonReader& r, const engine::Json& j, std::string_view key, T& out) {
    if (!r.ok()) return;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        r.Fail("missing member \"" + std::string(key) + "\"");
        return;
    }
    if (!r.Field(j, key, out)) return;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (out < T{}) {
            auto scope = r.Enter(key);
            r.Fail("must not be below 0, got " + it->dump());
        }
    }
}

}  // namespace game
