#include "level/objects/LevelObjectServices.h"

#include "level/CameraFollow.h"

namespace game {

namespace {
LevelObjectServices* g_current = nullptr;
}

void LevelObjectServices::AddShake(float amount, float duration) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->AddShake(amount, duration);
}

LevelObjectServices& LevelObjectServices::Current() {
    static LevelObjectServices plain;
    return g_current != nullptr ? *g_current : plain;
}

void LevelObjectServices::SetCurrent(LevelObjectServices* s) { g_current = s; }

void LevelObjectServices::ClearCurrent(const LevelObjectServices* s) {
    if (g_current == s) g_current = nullptr;
}

}  // namespace game
