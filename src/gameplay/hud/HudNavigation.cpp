#include "gameplay/hud/HudNavigation.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/UIController.h"

namespace game {

namespace {
// A screen that is not there leaves the run as it was (paused or playing, its buttons live) and
// says so on the HUD. The menu's navigation values change only when the run does leave.
bool LeaveTo(const std::string& scene, MainMenuNavigation mainMenu = HudNavigation::mainMenu,
             WorldMapNavigation mapChooser = HudNavigation::mapChooser) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Log::Error("The way to scene '" + scene + "' is closed: it is not registered");
        if (UIController* ui = UIController::Current()) ui->ShowNotice(std::string(HudNavigation::kNotAvailable));
        return false;
    }
    engine::Time::SetTimeScale(1);
    // The run freezes its units and fades out before the scene changes.
    if (GameController* gc = GameController::Current()) {
        if (!gc->Leave(scene)) return false;
    } else if (!engine::SceneManager::LoadScene(scene)) {
        return false;
    }
    HudNavigation::mainMenu = mainMenu;
    HudNavigation::mapChooser = mapChooser;
    return true;
}
}  // namespace

bool HudNavigation::Retry() {
    return LeaveTo(StaticValue::SCENE_GAME_PLAY);
}

bool HudNavigation::SelectStage() {
    return LeaveTo(StaticValue::SCENE_MENU, MainMenuNavigation::OpenWorldMap, WorldMapNavigation::None);
}

bool HudNavigation::NextStage() {
    return LeaveTo(StaticValue::SCENE_MENU, MainMenuNavigation::OpenWorldMap, WorldMapNavigation::NextStageFromGame);
}

bool HudNavigation::Home() {
    return LeaveTo(StaticValue::SCENE_MENU, MainMenuNavigation::None);
}

bool HudNavigation::Upgrade(MainMenuNavigation screen) {
    return LeaveTo(StaticValue::SCENE_MENU, screen);
}

}  // namespace game
