#pragma once
// Small helpers the level objects share: the topmost object of a collider, the "Player" test
// of map objects, and reading child names or points from a template entry.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* RootOf(engine::GameObject* go);
// A collider whose topmost object carries the tag "Player".
bool IsPlayerRoot(const engine::GameObject* go);
std::vector<std::string> ReadNames(const nlohmann::ordered_json& fields, const char* key);

}  // namespace game
