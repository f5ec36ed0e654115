/*
 * Hands the component's own object to the scene manager as soon as it awakes.
 */
#include "frontend/flow/DontDestroyOnloadObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void DontDestroyOnloadObject::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace game
