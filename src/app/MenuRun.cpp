/*
 * Registers the front end's scenes, plays the menu run from the first of them, and reports the
 * outcome as a result line and an exit code.
 */
#include "app/MenuRun.h"

#include <chrono>
#include <cstdio>

#include "app/FrontEnd.h"
#include "bot/MenuRunner.h"
#include "progression/rewards/ProfileStartup.h"

namespace app {

int RunMenus(const MenuRunOptions& options, engine::Platform* platform) {
    RegisterFrontEndScenes();
    game::MenuRunSettings s;
    s.stages = options.stages;
    s.spending = options.spending;
    s.seed = options.seed;
    s.frames = options.frames;
    s.headless = platform == nullptr;
    auto start = std::chrono::steady_clock::now();
    game::MenuRunResult r = game::MenuRunner::Run(s, FirstFrontEndScene(), platform);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const game::ProfileStartupReport& profile = game::ProfileStartup::Report();
    // False only when a profile was loaded but cannot be written; a run with no loaded profile
    // counts as kept.
    r.profileKept = !profile.loaded || profile.writable;
    std::printf("%s\n", r.ToJsonLine().c_str());
    // Flushed so that the result line is out before the timing line is written to the other
    // stream.
    std::fflush(stdout);
    // Wall-clock figures vary from run to run: kept out of the result line.
    std::fprintf(stderr, "rushfire: the menu run ran %lld frames in %.2f s (%.0f frames per second)\n",
                 static_cast<long long>(r.frames), seconds,
                 seconds > 0 ? static_cast<double>(r.frames) / seconds : 0.0);
    return r.result == "done" ? 0 : 1;
}

}  // namespace app
