#include "app/FrontEnd.h"

#include "app/EngineSetup.h"
#include "bot/StageRunner.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/FlowScenes.h"
#include "frontend/FrontEndMenuHost.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignRun.h"
#include "gameplay/survival/SurvivalRun.h"

namespace app {

void RegisterFrontEndScenes() {
    game::StaticValue::Init();
    game::StageRunner::RegisterGameComponents();
    game::RegisterFlowScenes();
    game::RegisterFrontEndMenuScene({&EngineSetup::ApplyDisplay, &EngineSetup::Fullscreen});
    game::RegisterGamePlayScene();
    // A GamePlay scene reached from the stage panel plays the campaign stage it was given.
    game::CampaignRun::Install();
    game::SurvivalRun::Install();
}

const char* FirstFrontEndScene() {
    return game::StaticValue::SCENE_LOGIN_SCREEN;
}

}  // namespace app
