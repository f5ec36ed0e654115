/*
 * Runs one survival game to its end, times it, and turns the outcome into printed lines and an
 * exit code.
 */
#include "app/SurvivalPlay.h"

#include <chrono>
#include <cstdio>

namespace app {

int RunSurvival(game::SurvivalRunSettings settings, engine::Platform* platform) {
    // Overwrites whatever the caller set, so the flag cannot contradict the platform passed to
    // Run.
    settings.headless = platform == nullptr;
    auto start = std::chrono::steady_clock::now();
    game::SurvivalRunResult r = game::SurvivalRunner::Run(settings, platform);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Tested before built, so a refused entry is reported with its own reason instead of the
    // general set-up message.
    if (!r.refused.empty()) {
        std::fprintf(stderr, "rushfire: the tournament run cannot be entered: %s\n", r.refused.c_str());
        return 1;
    }
    if (!r.built) {
        std::fprintf(stderr, "rushfire: the survival run could not be set up\n");
        return 1;
    }
    std::printf("%s\n", r.ToJsonLine().c_str());
    std::fflush(stdout);
    // Wall-clock figures vary from run to run: kept out of the result line.
    std::fprintf(stderr, "rushfire: survival arena %d ran %lld frames in %.2f s (%.0f frames per second)\n", r.arena,
                 static_cast<long long>(r.frames), seconds, seconds > 0 ? static_cast<double>(r.frames) / seconds : 0.0);
    return 0;
}

}  // namespace app
