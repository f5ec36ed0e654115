#pragma once
// What a run of the program plays: a stage, a survival run, the built-in player's run through the
// menus, the title, or a demo, with its seed and frame limit. The command line gives it, and a recording
// keeps it in its header, so that `--replay FILE` alone starts the very same run.
#include <cstdint>
#include <string>

#include "engine/input/InputRecording.h"

namespace app {

struct RunPlan {
    enum class Mode { Stage, Menu, Title, Demo, Survival };
    Mode mode = Mode::Stage;
    std::string stage = "1.1";          // Stage: the campaign stage
    std::string difficulty = "normal";  // Stage: normal, hard or crazy
    bool bot = false;                   // Stage, Survival: the built-in player plays it
    int stages = 1;                     // Menu: stages played through the menus
    bool spending = true;               // Menu, Stage with the bot: it spends what it earned
    std::string demo = "sandbox";       // Demo: its name
    int arena = 0;                      // Survival: the arena, 1-based; 0: one at random
    bool tournament = false;            // Survival: a tournament run (it scores the season)
    uint64_t seed = 1;
    int64_t frames = -1;  // the frame limit; -1: the mode's own

    static const char* ModeText(Mode mode);

    // The run's arguments as a recording keeps them, the content version among them.
    engine::RunArguments Arguments(const std::string& contentVersion) const;
    // The run a recording's header describes. A key the header lacks (a recording of an older
    // build) keeps the value this plan has. False, with the reason, for a value that does not
    // read; `file` names the recording in it.
    bool Read(const engine::ReplayHeader& header, const std::string& file, std::string& why);
};

}  // namespace app
