#pragma once
// `--stage ID --difficulty D [--bot]`: a campaign run of one stage straight from the command
// line, ending with its JSON result line on standard output.
#include <cstdint>
#include <string>

namespace engine {
class Platform;
}

namespace app {

struct StageRunOptions {
    std::string stage = "1.1";
    std::string difficulty = "normal";  // normal, hard or crazy
    bool bot = false;                   // the built-in player plays
    bool spending = false;              // then it spends what it holds at the main menu
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: the stage run's own limit (5 minutes of play)
};

// Call after EngineSetup::Start. Plays the stage in the window (`platform`) or headless (null),
// prints the result line on stdout and the wall-clock figures on stderr. Answers the exit code:
// 0 when the run was played (won, lost or out of frames), 2 for a difficulty it does not know,
// 1 when the stage could not be set up.
int RunStage(const StageRunOptions& options, engine::Platform* platform);

}  // namespace app
