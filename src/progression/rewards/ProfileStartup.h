#pragma once
// What every run of the program does with the player's profile: open the preferences (in
// `profileDirOrEmpty`, else the default folder), build the profile from the configured secrets,
// load the static tables and every player record, and flush once. Shutdown flushes again (on
// application pause and quit).
#include <string>

namespace game {

class ProfileStartup {
public:
    // False when the profile could not be fully loaded (the reason is logged); the game can
    // still run on what was loaded.
    static bool Run(const std::string& profileDirOrEmpty);
    // Loads the profile and every player record again from the open store (after a restore).
    static bool Reload();
    static bool Shutdown();
    // For the pause listener: flushes when the application goes to the background.
    static void OnPause(bool paused);
};

}  // namespace game
