/*
 * Supplies the fallback services: shake goes to the current camera if there is one, and the fade
 * runs both callbacks before returning.
 */
#include "level/objects/LevelObjectServices.h"

#include "engine/core/SceneManager.h"
#include "level/CameraFollow.h"

namespace game {

void LevelObjectServices::AddShake(float amount, float duration) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->AddShake(amount, duration);
}

void LevelObjectServices::FadePingPong(float /*seconds*/, std::function<void()> toBlack, std::function<void()> done) {
    if (toBlack) toBlack();
    if (done) done();
}

}  // namespace game
