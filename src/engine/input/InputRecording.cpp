/*
 * Looks up run arguments in a replay header by linear scan; when a key occurs twice, the first one
 * wins.
 */
#include "engine/input/InputRecording.h"

namespace engine {

std::string ReplayHeader::Arg(std::string_view key, std::string_view fallback) const {
    for (const auto& [k, v] : args)
        if (k == key) return v;
    return std::string(fallback);
}

bool ReplayHeader::HasArg(std::string_view key) const {
    for (const auto& [k, v] : args)
        if (k == key) return true;
    return false;
}

}  // namespace engine
