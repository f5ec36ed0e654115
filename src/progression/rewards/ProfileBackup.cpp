/*
 * Backs up and restores the player's data through the preferences store, giving the player a plain
 * message while the technical reason goes to the log. BackupFile chooses the file that HasBackup,
 * Restore and the log line of Backup refer to. A restore first puts the file back and then reloads
 * the profile, and either step can fail.
 */
#include "progression/rewards/ProfileBackup.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/ProfileManager.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {

std::filesystem::path ProfileBackup::BackupFile() {
    engine::Preferences& prefs = engine::Preferences::Default();
    std::vector<engine::StoreSnapshot> ring = prefs.Snapshots();
    // The separate earlier backup is considered only when the ring holds no snapshot.
    if (!ring.empty()) return ring.front().file;
    // A profile from before the ring may hold a backup of the settings screen of its own.
    std::error_code error;
    const std::filesystem::path earlier = prefs.FileBeside(kEarlierBackupName);
    // The error_code overload answers false on a file system error instead of throwing; an empty
    // path means no backup.
    return !earlier.empty() && std::filesystem::is_regular_file(earlier, error) ? earlier : std::filesystem::path();
}

bool ProfileBackup::HasBackup() {
    return !BackupFile().empty();
}

ProfileBackupResult ProfileBackup::Backup() {
    std::string why;
    if (!engine::Preferences::Default().TakeSnapshot(&why)) {
        engine::Log::Error("[ProfileBackup] backup failed: " + why);
        return {false, "The backup could not be made. Your game data is unchanged."};
    }
    engine::Log::Info("[ProfileBackup] backed up to " + BackupFile().string());
    return {true, "Your game data has been backed up."};
}

ProfileBackupResult ProfileBackup::Restore() {
    const std::filesystem::path file = BackupFile();
    if (file.empty()) return {false, "There is no backup to restore."};
    std::string why;
    if (!engine::Preferences::Default().RestoreFrom(file, &why)) {
        engine::Log::Error("[ProfileBackup] restore refused: " + why);
        return {false, "The backup could not be read. Your game data is unchanged."};
    }
    // The store has already accepted the backup here, so this message cannot say that the data is
    // unchanged, as the refusal above does.
    if (!ProfileStartup::Reload()) {
        return {false, "The backup was put back but could not be loaded whole; see the log."};
    }
    engine::Log::Info("[ProfileBackup] restored from " + file.string());
    return {true, "Your game data has been restored from the backup."};
}

}  // namespace game
