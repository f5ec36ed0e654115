#pragma once
// `--survival [--arena N] [--tournament] [--bot]`: a survival run straight from the command line,
// ending with its JSON result line on standard output.
#include <cstdint>

namespace engine {
class Platform;
}

namespace app {

struct SurvivalPlayOptions {
    int arena = 0;  // 1-based; 0: one at random
    bool tournament = false;
    bool bot = false;
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: the survival run's own limit (5 minutes of play)
};

// Call after EngineSetup::Start. Plays the run in the window (`platform`) or headless (null),
// prints the result line on stdout and the wall-clock figures on stderr. Answers the exit code:
// 0 when the run was played, 1 when it could not be set up.
int RunSurvival(const SurvivalPlayOptions& options, engine::Platform* platform);

}  // namespace app
