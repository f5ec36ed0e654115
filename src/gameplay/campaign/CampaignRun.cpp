#include "gameplay/campaign/CampaignRun.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "gameplay/hud/UIController.h"
#include "profile/static/GameData.h"

namespace game {

CampaignModeController* CampaignRun::Attach(engine::Scene& scene) {
    if (GameData::Instance().mode != GameMode::Campaign) return nullptr;
    GameController* gc = GameController::Current();
    if (gc == nullptr) {
        engine::Log::Error("A campaign run needs the run object in the scene");
        return nullptr;
    }
    auto* mode = dynamic_cast<CampaignModeController*>(gc->modeController.Get());
    if (mode == nullptr) {
        mode = scene.CreateGameObject("CampaignModeController")->AddComponent<CampaignModeController>();
        gc->modeController = engine::Handle<BaseModeController>(mode);
        gc->modeControllerWrapper.campaignModeController = gc->modeController;
        mode->InitMode();
    }
    if (scene.FindObjectOfType<UIController>(true) == nullptr)
        scene.CreateGameObject("UIController")->AddComponent<UIController>();
    return mode;
}

void CampaignRun::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        if (scene.name() == StaticValue::SCENE_GAME_PLAY) Attach(scene);
    });
}

}  // namespace game
