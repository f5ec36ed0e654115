/*
 * Sets up a survival game when the gameplay scene loads and reports its outcome later. Install
 * registers a scene listener that calls Attach, which finds or creates the mode controller and the
 * HUD. ResultFields reads the current controller to build a JSON fragment.
 */
#include "gameplay/survival/SurvivalRun.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/survival/SurvivalModeController.h"
#include "online/MasterInfo.h"
#include "progression/tournament/TournamentSeason.h"
#include "profile/static/GameData.h"

namespace game {

SurvivalModeController* SurvivalRun::Attach(engine::Scene& scene) {
    if (GameData::Instance().mode != GameMode::Survival) return nullptr;
    GameController* gc = GameController::Current();
    if (gc == nullptr) {
        engine::Log::Error("A survival run needs the run object in the scene");
        return nullptr;
    }
    auto* mode = dynamic_cast<SurvivalModeController*>(gc->modeController.Get());
    // A controller of another type also ends up here and is replaced on the run object. Both
    // references are set before InitMode, so setup code can already reach the mode through the
    // GameController.
    if (mode == nullptr) {
        mode = scene.CreateGameObject("SurvivalModeController")->AddComponent<SurvivalModeController>();
        gc->modeController = engine::Handle<BaseModeController>(mode);
        gc->modeControllerWrapper.survivalModeController = gc->modeController;
        mode->InitMode();
    }
    // Checked apart from the mode, so a scene that already has its controller still gets a HUD.
    if (scene.FindObjectOfType<UIController>(true) == nullptr)
        scene.CreateGameObject("UIController")->AddComponent<UIController>();
    return mode;
}

void SurvivalRun::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        if (scene.name() == StaticValue::SCENE_GAME_PLAY) Attach(scene);
    });
}

std::string SurvivalRun::ResultFields() {
    SurvivalModeController* mode = SurvivalModeController::Current();
    // The same keys are written with zeros, so a reader finds the same fields whether or not a
    // mode exists.
    if (mode == nullptr) return ",\"waves\":0,\"wave\":0,\"score\":0,\"kills\":0,\"coinsPaid\":0,\"seasonScore\":0";
    const SurvivalRunOutcome& out = mode->outcome();
    // A run that did not end reports the season's score as it stands.
    const int season = out.ended || out.seasonScored
                           ? out.seasonScore
                           : TournamentSeason::Score(MasterInfo::Instance().GetCurrentWeekRangeString());
    return engine::Format(",\"waves\":{0},\"wave\":{1},\"score\":{2},\"kills\":{3},\"coinsPaid\":{4},\"seasonScore\":{5}",
                          {out.wavesCompleted, mode->numberWave(), mode->run.totalScore, out.kills, out.coinsPaid,
                           season});
}

}  // namespace game
