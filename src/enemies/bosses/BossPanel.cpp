/*
 * Forwards to engine::SceneManager, which holds the current panel; Current falls back to a default
 * when none is provided.
 */
#include "enemies/bosses/BossPanel.h"

#include "engine/core/SceneManager.h"

namespace game {

BossPanel& BossPanel::Current() {
    return engine::SceneManager::ProvidedOrDefault<BossPanel>();
}

void BossPanel::SetCurrent(BossPanel* panel) {
    engine::SceneManager::Provide<BossPanel>(panel);
}

void BossPanel::ClearCurrent(const BossPanel* panel) {
    engine::SceneManager::Withdraw<BossPanel>(panel);
}

}  // namespace game
