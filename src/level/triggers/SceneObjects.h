#pragma once
// Shows or hides the active scene's objects named by a trigger's authored lists.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

inline void SetObjectsShown(const std::vector<std::string>& names, bool show) {
    for (const auto& n : names)
        if (engine::GameObject* g = engine::SceneManager::ActiveScene().Find(n)) g->SetActive(show);
}

}  // namespace game
