#pragma once
// Layer masks in templates: a list of layer names (["Body Enemy", "Ground"]) or a number.
#include <nlohmann/json_fwd.hpp>

namespace game {

// The mask of `fields[key]`, or `fallback` when absent. Unknown names are logged and skipped.
int ReadLayerMask(const nlohmann::ordered_json& fields, const char* key, int fallback);

}  // namespace game
