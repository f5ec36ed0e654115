/*
 * Starts a headless engine and runs the profile start-up on a temporary folder that belongs to
 * this process. Start picks the folder and Stop deletes it, both reaching the path through
 * Folder().
 */
#include "ArenaSetup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "progression/rewards/ProfileStartup.h"

namespace survival_bench {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

bool Start(bool quiet, const std::string& profileToCopy) {
    if (quiet) engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    if (std::getenv("ARENA_VERBOSE") != nullptr) engine::Log::SetVerbose(true);
    app::EngineOptions options;
    options.headless = true;
    options.assets = RUSHFIRE_ASSETS_DIR;
    if (!app::EngineSetup::Start(options)) return false;
    // The process id keeps programs running side by side apart: process 4321 gets
    // rushfire_arena_4321.
    Folder() = std::filesystem::temp_directory_path() / ("rushfire_arena_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder());
    // Copies the folder's contents, so play changes the copy and not the source. A failed copy
    // throws instead of returning false.
    if (!profileToCopy.empty())
        std::filesystem::copy(
            profileToCopy, Folder(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return game::ProfileStartup::Run(Folder().string());
}

void Stop() {
    app::EngineSetup::Stop();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

}  // namespace survival_bench
