#pragma once
// Puts the campaign mode and the HUD into a GamePlay scene: the mode is handed to the run object
// and sets the stage up, the HUD opens the booster choice.
#include <string>

namespace engine {
class Scene;
}

namespace game {

class CampaignModeController;

class CampaignRun {
public:
    // Adds them to the scene when it has none (campaign runs only); the mode, or null.
    static CampaignModeController* Attach(engine::Scene& scene);
    // From now on every GamePlay scene that loads gets them (once per process).
    static void Install();
    // The booster choice as the built-in player makes it: what it owns stays chosen, nothing is
    // bought, and Start is clicked. False when there is no booster screen open.
    static bool BotStart();
    // The built-in player's answer to the save-me offer: a revive for gems when it has them.
    static bool BotRevive();
    // The campaign part of a stage run's result line, to append inside its braces:
    // ,"coinsPaid":N,"rewards":[{"type":"Coin","value":N}],"stars":N,"progressSaved":true,
    // "coinsOwned":N,"gemsOwned":N,"progressStage":"1.2" (the coins, the gems and the progress
    // the profile now holds).
    static std::string ResultFields();
};

}  // namespace game
