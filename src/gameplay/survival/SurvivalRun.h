#pragma once
// Puts the survival mode and the HUD into a GamePlay scene: the mode is handed to the run object
// and sets the arena up, the HUD opens the guide.
#include <string>

namespace engine {
class Scene;
}

namespace game {

class SurvivalModeController;

class SurvivalRun {
public:
    // Adds them to the scene when it has none (survival runs only); the mode, or null.
    static SurvivalModeController* Attach(engine::Scene& scene);
    // From now on every GamePlay scene that loads gets them (once per process).
    static void Install();
    // The survival part of a run's result line, to append inside its braces:
    // ,"waves":W,"wave":N,"score":T,"kills":K,"coinsPaid":C,"seasonScore":P
    static std::string ResultFields();
};

}  // namespace game
