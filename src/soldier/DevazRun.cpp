/*
 * Forwards finding, setting and clearing the current run to the scene manager, so the class stores
 * no pointer itself.
 */
#include "soldier/DevazRun.h"

#include "engine/core/SceneManager.h"

namespace game {

DevazRun& DevazRun::Current() {
    return engine::SceneManager::ProvidedOrDefault<DevazRun>();
}

void DevazRun::SetCurrent(DevazRun* run) {
    engine::SceneManager::Provide<DevazRun>(run);
}

void DevazRun::ClearCurrent(const DevazRun* run) {
    engine::SceneManager::Withdraw<DevazRun>(run);
}

}  // namespace game
