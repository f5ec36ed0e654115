#include "progression/rewards/ProfileBackup.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/ProfileManager.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {

std::filesystem::path ProfileBackup::BackupFile() {
    return engine::Preferences::Default().FileBeside(kFileName);
}

bool ProfileBackup::HasBackup() {
    std::error_code error;
    const std::filesystem::path file = BackupFile();
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

ProfileBackupResult ProfileBackup::Backup() {
    const std::filesystem::path file = BackupFile();
    std::string why;
    if (file.empty() || !engine::Preferences::Default().BackupTo(file, &why)) {
        engine::Log::Error("[ProfileBackup] backup failed: " + (why.empty() ? std::string("no profile file") : why));
        return {false, "The backup could not be made. Your game data is unchanged."};
    }
    engine::Log::Info("[ProfileBackup] backed up to " + file.string());
    return {true, "Your game data has been backed up."};
}

ProfileBackupResult ProfileBackup::Restore() {
    if (!HasBackup()) return {false, "There is no backup to restore."};
    std::string why;
    if (!engine::Preferences::Default().RestoreFrom(BackupFile(), &why)) {
        engine::Log::Error("[ProfileBackup] restore refused: " + why);
        return {false, "The backup could not be read. Your game data is unchanged."};
    }
    if (!ProfileStartup::Reload()) {
        return {false, "The backup was put back but could not be loaded whole; see the log."};
    }
    engine::Log::Info("[ProfileBackup] restored from " + BackupFile().string());
    return {true, "Your game data has been restored from the backup."};
}

}  // namespace game
