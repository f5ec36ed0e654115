#pragma once
// Puts the campaign mode and the HUD into a GamePlay scene: the mode is handed to the run object
// and sets the stage up, the HUD opens the booster choice.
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
};

}  // namespace game
