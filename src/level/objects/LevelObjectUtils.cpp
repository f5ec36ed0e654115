/*
 * Helpers for climbing to an object's topmost parent, testing it for the player tag, and reading
 * name lists leniently.
 */
#include "level/objects/LevelObjectUtils.h"

#include <nlohmann/json.hpp>

#include "foundation/StaticValue.h"

namespace game {

engine::GameObject* RootOf(engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    while (go->parent() != nullptr) go = go->parent();
    return go;
}

bool IsPlayerRoot(const engine::GameObject* go) {
    // The cast only satisfies RootOf's signature; nothing is modified here.
    engine::GameObject* root = RootOf(const_cast<engine::GameObject*>(go));
    return root != nullptr && root->CompareTag(StaticValue::TAG_PLAYER);
}

std::vector<std::string> ReadNames(const nlohmann::ordered_json& f, const char* key) {
    std::vector<std::string> out;
    auto it = f.find(key);
    // A missing key or a non-array gives an empty list, and non-string entries are skipped.
    if (it == f.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace game
