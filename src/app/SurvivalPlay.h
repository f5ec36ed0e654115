#pragma once
// `--survival [--arena N] [--tournament] [--bot]`: a survival run straight from the command line,
// ending with its JSON result line on standard output.
#include "bot/SurvivalRunner.h"

namespace engine {
class Platform;
}

namespace app {

// Call after EngineSetup::Start. Plays the run in the window (`platform`) or headless (null),
// prints the result line on stdout and the wall-clock figures on stderr. Answers the exit code:
// 0 when the run was played, 1 when it could not be set up or entered. Headless follows `platform`.
int RunSurvival(game::SurvivalRunSettings settings, engine::Platform* platform);

}  // namespace app
