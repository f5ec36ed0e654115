#pragma once
// The settings screen's backup and restore of the player's whole profile, through the profile's
// snapshot ring: a backup takes a snapshot now (saved first); a restore puts the newest snapshot
// back and loads the profile and every player record again from it. Each answers what happened
// in words for the player; a failed restore leaves the profile as it was.
#include <filesystem>
#include <string>

namespace game {

struct ProfileBackupResult {
    bool ok = false;
    std::string message;  // for the player
};

class ProfileBackup {
public:
    // The one backup file the settings screen wrote before backups were snapshots.
    static constexpr const char* kEarlierBackupName = "preferences.backup.db";

    // The newest snapshot of the open profile (else an earlier backup file beside it); empty
    // when there is none.
    static std::filesystem::path BackupFile();
    static bool HasBackup();
    static ProfileBackupResult Backup();
    static ProfileBackupResult Restore();
};

}  // namespace game
