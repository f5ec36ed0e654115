#pragma once
// `--bot` without `--stage`: the built-in player goes from the title through the menus and plays
// `--stages N` stages in a row, ending with one JSON result line on standard output.
#include <cstdint>

namespace engine {
class Platform;
}

namespace app {

struct MenuRunOptions {
    int stages = 1;
    bool spending = true;  // the built-in player spends at the main menu
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: the menu run's own limit
};

// Call after EngineSetup::Start, with the profile's loader handed to the title. Runs in the
// window (`platform`) or headless (null), prints the result line on stdout and the wall-clock
// figures on stderr. Answers the exit code: 0 when the run went through ("done"), 1 when it got
// stuck or ran out of frames.
int RunMenus(const MenuRunOptions& options, engine::Platform* platform);

}  // namespace app
