#include "app/StageRun.h"

#include <chrono>
#include <cstdio>

#include "app/FrontEnd.h"
#include "bot/MenuRunner.h"
#include "bot/StageRunner.h"
#include "profile/records/PlayerRecords.h"
#include "progression/rewards/ProfileStartup.h"

namespace app {

namespace {
// Frames the spending after a stage run may take (about five minutes of menu time).
constexpr int64_t kShoppingFrames = 18000;
}  // namespace

int RunStage(const StageRunOptions& options, engine::Platform* platform) {
    game::StageRunSettings s;
    s.stage = options.stage;
    if (!game::StageRunner::ParseDifficulty(options.difficulty, s.difficulty)) {
        std::fprintf(stderr, "rushfire: unknown difficulty '%s' (known: normal, hard, crazy)\n",
                     options.difficulty.c_str());
        return 2;
    }
    s.bot = options.bot;
    s.seed = options.seed;
    s.frames = options.frames;
    s.headless = platform == nullptr;
    auto start = std::chrono::steady_clock::now();
    game::StageRunResult r = game::StageRunner::Run(s, platform);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.built) {
        std::fprintf(stderr, "rushfire: stage '%s' could not be set up\n", options.stage.c_str());
        return 1;
    }
    const game::ProfileStartupReport& profile = game::ProfileStartup::Report();
    r.profileKept = !profile.loaded || profile.writable;
    std::printf("%s\n", r.ToJsonLine().c_str());
    std::fflush(stdout);
    // Wall-clock figures vary from run to run: kept out of the result line.
    std::fprintf(stderr, "rushfire: stage %s ran %lld frames in %.2f s (%.0f frames per second)\n",
                 options.stage.c_str(), static_cast<long long>(r.frames), seconds,
                 seconds > 0 ? static_cast<double>(r.frames) / seconds : 0.0);
    if (options.spending) {
        // Between two stage runs the built-in player spends at the main menu, as between two
        // stages of a menu run; a second line tells what it bought and what is left.
        RegisterFrontEndScenes();
        game::ShoppingResult bought = game::MenuRunner::Shop(options.seed, kShoppingFrames, platform);
        const game::PlayerResourcesData& held = game::PlayerRecords::Instance().playerResources;
        std::printf("{\"bought\":%s,\"coin\":%d,\"gem\":%d,\"medal\":%d%s}\n", bought.BoughtJson().c_str(),
                    held.coin, held.gem, held.medal, bought.stuck ? ",\"shoppingStuck\":true" : "");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace app
