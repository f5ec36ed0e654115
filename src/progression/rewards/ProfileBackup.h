#pragma once
// The settings screen's backup and restore of the player's whole profile: a backup copies the
// stored profile (saved first) to one file beside it; a restore puts that copy back and loads the
// profile and every player record again from it. Each answers what happened in words for the
// player; a failed restore leaves the profile as it was.
#include <filesystem>
#include <string>

namespace game {

struct ProfileBackupResult {
    bool ok = false;
    std::string message;  // for the player
};

class ProfileBackup {
public:
    static constexpr const char* kFileName = "preferences.backup.db";

    // The backup file of the open profile: beside its database; empty when it has no file.
    static std::filesystem::path BackupFile();
    static bool HasBackup();
    static ProfileBackupResult Backup();
    static ProfileBackupResult Restore();
};

}  // namespace game
