/*
 * Turns a template's layer field into a physics mask: a number is taken as it stands, names are
 * looked up one by one and combined.
 */
#include "weapons/LayerMaskField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace game {

int ReadLayerMask(const nlohmann::ordered_json& fields, const char* key, int fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    if (it->is_number_integer()) return it->get<int>();
    // An empty list, or one with only unknown names, gives 0 and not the fallback.
    int mask = 0;
    for (const auto& name : *it) {
        int layer = engine::Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) {
            engine::Log::Warning(std::string("unknown layer \"") + name.get<std::string>() + "\" in " + key);
            continue;
        }
        mask |= engine::Layers::Mask(layer);
    }
    return mask;
}

}  // namespace game
