#include "gameplay/hud/HudNavigation.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"

namespace game {

namespace {
void LeaveTo(const std::string& scene) {
    engine::Time::SetTimeScale(1);
    // The run freezes its units and fades out before the scene changes.
    if (GameController* gc = GameController::Current())
        gc->Leave(scene);
    else
        engine::SceneManager::LoadScene(scene);
}
}  // namespace

void HudNavigation::Retry() {
    LeaveTo(StaticValue::SCENE_GAME_PLAY);
}

void HudNavigation::SelectStage() {
    mainMenu = MainMenuNavigation::OpenWorldMap;
    mapChooser = WorldMapNavigation::None;
    LeaveTo(StaticValue::SCENE_MENU);
}

void HudNavigation::NextStage() {
    mainMenu = MainMenuNavigation::OpenWorldMap;
    mapChooser = WorldMapNavigation::NextStageFromGame;
    LeaveTo(StaticValue::SCENE_MENU);
}

void HudNavigation::Home() {
    mainMenu = MainMenuNavigation::None;
    LeaveTo(StaticValue::SCENE_MENU);
}

void HudNavigation::Upgrade(MainMenuNavigation screen) {
    mainMenu = screen;
    LeaveTo(StaticValue::SCENE_MENU);
}

}  // namespace game
