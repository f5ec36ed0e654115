/*
 * Connects the campaign mode to loaded scenes, plays the booster and revive screens for the
 * built-in player, and reports the result. Install registers a scene listener that calls Attach,
 * which creates whatever is lacking. The built-in player acts through clicks on the HUD's canvas,
 * so it takes the same path as a person's input. ResultFields reads the mode's outcome together
 * with the profile.
 */
#include "gameplay/campaign/CampaignRun.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/EnumTraits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/campaign/CampaignModeController.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "gameplay/hud/UIController.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"

namespace game {

CampaignModeController* CampaignRun::Attach(engine::Scene& scene) {
    if (GameData::Instance().mode != GameMode::Campaign) return nullptr;
    GameController* gc = GameController::Current();
    if (gc == nullptr) {
        engine::Log::Error("A campaign run needs the run object in the scene");
        return nullptr;
    }
    // A mode already in place is kept and not initialised again, so calling Attach twice does not
    // set the stage up twice.
    auto* mode = dynamic_cast<CampaignModeController*>(gc->modeController.Get());
    if (mode == nullptr) {
        mode = scene.CreateGameObject("CampaignModeController")->AddComponent<CampaignModeController>();
        // The handle must be set before InitMode, because CampaignModeController::Current finds
        // the mode through it.
        gc->modeController = engine::Handle<BaseModeController>(mode);
        gc->modeControllerWrapper.campaignModeController = gc->modeController;
        mode->InitMode();
    }
    // Checked apart from the mode, so a scene that already has one of the two still gets the
    // other.
    if (scene.FindObjectOfType<UIController>(true) == nullptr)
        scene.CreateGameObject("UIController")->AddComponent<UIController>();
    return mode;
}

bool CampaignRun::BotStart() {
    UIController* ui = UIController::Current();
    if (ui == nullptr || !ui->hudSelectBooster.IsShown()) return false;
    // Every booster it owns goes along (the grenade booster is not chosen here); one it has run
    // out of, still marked from an earlier stage, is unmarked.
    auto& records = PlayerRecords::Instance();
    for (BoosterType t : {BoosterType::Hp, BoosterType::Damage, BoosterType::CoinMagnet, BoosterType::Speed,
                          BoosterType::Critical}) {
        const auto& sel = records.selectingBoosters;
        bool marked = std::find(sel.begin(), sel.end(), t) != sel.end();
        bool owned = records.playerBoosters.GetQuantityHave(t) > 0;
        // A click is made only where mark and stock disagree: owned but unmarked, or marked with
        // none left. Where they agree, a click would undo the right choice. The enum name is part
        // of the button's path, so the two must match.
        if (marked != owned)
            ui->canvas()->Click("SelectBooster/Popup/Boosters/" + std::string(EnumName(t)) + "/BtnSelect");
    }
    return ui->canvas()->Click("SelectBooster/Popup/BtnStart");
}

bool CampaignRun::BotRevive() {
    UIController* ui = UIController::Current();
    if (ui == nullptr || !ui->hudSaveMe.IsShown()) return false;
    // The gem button is off when the gems do not reach the price: then the offer runs out.
    return ui->canvas()->Click("SaveMe/Popup/BtnReviveByGem");
}

std::string CampaignRun::ResultFields() {
    CampaignModeController* mode = CampaignModeController::Current();
    // A copy, so filling in the stars below leaves the mode's own outcome alone.
    CampaignRunOutcome out = mode != nullptr ? mode->outcome() : CampaignRunOutcome{};
    // A run that did not end reports the stars the profile holds for the stage.
    if (!out.ended) out.stars = CampaignProgress::GetNumberOfStar(GameData::Instance().currentStage.id);
    std::string rewards;
    for (const RewardData& r : out.rewards) {
        if (!rewards.empty()) rewards += ",";
        // Doubled braces stand for literal ones; a coin reward of 120 becomes
        // {"type":"Coin","value":120}.
        rewards += engine::Format("{{\"type\":\"{0}\",\"value\":{1}}}", {std::string(EnumName(r.type)), r.value});
    }
    // The placeholders are numbered out of order: gems are argument 6 but are written before the
    // stage, argument 5. Keep numbers and argument list in step when adding a field.
    return engine::Format(
        ",\"coinsPaid\":{0},\"rewards\":[{1}],\"stars\":{2},\"progressSaved\":{3},\"coinsOwned\":{4},"
        "\"gemsOwned\":{6},\"progressStage\":\"{5}\"",
        {out.coinsPaid, rewards, out.stars, std::string(out.progressSaved ? "true" : "false"),
         PlayerRecords::Instance().playerResources.coin, CampaignProgress::CurrentProgressStageId(),
         PlayerRecords::Instance().playerResources.gem});
}

void CampaignRun::Install() {
    static bool installed = false;
    // A second listener would only repeat the work on each scene load.
    if (installed) return;
    installed = true;
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        if (scene.name() == StaticValue::SCENE_GAME_PLAY) Attach(scene);
    });
}

}  // namespace game
