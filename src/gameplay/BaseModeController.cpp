/*
 * Pauses by setting the time scale to 0; resuming sets 1, whatever scale applied before.
 */
#include "gameplay/BaseModeController.h"

#include "engine/core/Time.h"

namespace game {

void BaseModeController::PauseGame() {
    engine::Time::SetTimeScale(0);
}

void BaseModeController::ResumeGame() {
    engine::Time::SetTimeScale(1);
}

}  // namespace game
