#pragma once
// What every run of the program does with the player's profile: open the preferences (in
// `profileDirOrEmpty`, else the default folder), check what was opened, build the profile from
// the configured secrets, load the static tables and every player record, and flush once.
// Whatever start-up finds wrong (a damaged, emptied or out-of-date file, damaged or missing
// items, a folder that cannot be written, a profile written with another pass phrase) it mends
// from the newest good source (the twin copies, then the newest snapshot) and describes in one
// notice for the player. A snapshot of the whole profile is taken after every run and at exit.
#include <string>

namespace game {

struct ProfileStartupReport {
    // The static tables and every record were loaded (from whatever source).
    bool loaded = false;
    // Progress is kept: the store can be written, saving is not held, and its last write did
    // not fail (asked again at every Report()).
    bool writable = false;
    // What was found and what was done, for the player; empty when all was well.
    std::string notice;
};

class ProfileStartup {
public:
    // False when the profile could not be loaded (the reason is logged); a profile that was
    // loaded but cannot be saved answers true, with `writable` false in Report().
    static bool Run(const std::string& profileDirOrEmpty);
    static const ProfileStartupReport& Report();
    // The notice of the last Run, once: empty afterwards (the front end shows it one time).
    static std::string TakeNotice();
    // Loads the profile and every player record again from the open store (after a restore).
    static bool Reload();
    // Flushes and takes a snapshot (at exit).
    static bool Shutdown();
    // A run has ended and its result was saved: flushes and takes a snapshot.
    static void AfterRun();
    // For the pause listener: flushes when the application goes to the background.
    static void OnPause(bool paused);
};

}  // namespace game
