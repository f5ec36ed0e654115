/*
 * Reads and writes a player record held as JSON text in a profile item. Load tries sources in a
 * fixed order and stops at the first that the caller's parser accepts: the stored text, the twin
 * copy, the last good copy, then the packaged resource. The parser fills the record, while this
 * code keeps the item's text and load state in step with the source that won. Store is the
 * opposite path: it replaces the text and flushes the profile.
 */
#include "profile/records/RecordStore.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "profile/prefs/ProfileManager.h"

namespace game {

std::string RecordStore::BackupKey(const StringProfileData& item) {
    return item.encryptedLastGoodTag();
}

// The suffix is joined to the tag before encryption, so the kept text gets an entry apart from the
// item's own.
std::string RecordStore::UnreadableKey(const StringProfileData& item) {
    return item.dataEncryption().Encrypt(item.tag() + "#unreadable");
}

// Empty both when there is no entry under the key and when decryption yields nothing, so Load
// needs a single check.
std::optional<std::string> RecordStore::ReadBackup(const StringProfileData& item) {
    engine::Preferences& prefs = item.preferences();
    std::string key = BackupKey(item);
    if (!prefs.Has(key)) return std::nullopt;
    return item.dataEncryption().Decrypt(prefs.Get(key));
}

void RecordStore::Store(StringProfileData& item, const std::string& json, std::string_view logPrefix) {
    // The twin copy written with the item supersedes a last good copy from an older profile.
    item.preferences().Delete(item.encryptedLastGoodTag());
    // The item must hold the new text before SaveAll, or the flush would write the previous one.
    item.Set(json);
    ProfileManager::SaveAll();
    if (engine::Log::Verbose()) engine::Log::Info(std::string(logPrefix) + json);
}

RecordOrigin RecordStore::Load(StringProfileData& item, std::string_view seedPath, const Parse& parse) {
    bool unreadable = item.loadState() == ProfileLoadState::Unreadable;
    const std::string text = item.data();
    std::string error;
    // An empty text that is not marked unreadable counts as a new player: it skips the recovery
    // block and goes straight to the seed, with no error logged.
    if (!unreadable && !text.empty()) {
        if (parse(text, error)) return RecordOrigin::Stored;
        engine::Log::Error("[LoadPlayerData] " + item.tag() + " does not parse: " + error);
        unreadable = true;
    } else if (unreadable) {
        engine::Log::Error("[LoadPlayerData] " + item.tag() + " fails its check");
    }
    if (unreadable) {
        // Whatever happens next overwrites the item: keep what could not be read.
        item.preferences().Set(UnreadableKey(item), item.StoredText());
        error.clear();
        std::optional<std::string> twin = item.dataEncryption().Decrypt(item.twinTextAtLoad());
        // A twin equal to the text that just failed would fail again, so it is passed over and the
        // last good copy is tried.
        if (twin && !twin->empty() && *twin != text && parse(*twin, error)) {
            item.Save(*twin);
            item.MarkLoadState(ProfileLoadState::Recovered);
            engine::Log::Warning("[LoadPlayerData] " + item.tag() + " recovered from its twin copy");
            return RecordOrigin::Recovered;
        }
        std::optional<std::string> backup = ReadBackup(item);
        error.clear();
        if (backup && !backup->empty() && parse(*backup, error)) {
            item.Save(*backup);
            item.MarkLoadState(ProfileLoadState::OlderCopy);
            engine::Log::Warning("[LoadPlayerData] " + item.tag() +
                                 " recovered from its last good copy, the save before its last one");
            return RecordOrigin::Recovered;
        }
        engine::Log::Error("[LoadPlayerData] " + item.tag() +
                           " has no readable last good copy; it starts again from the new player data");
    }
    // On failure the load state stays as it was; Reseeded is set only once the seed is really in
    // the item.
    if (!LoadResource(item, seedPath, parse)) return RecordOrigin::Failed;
    if (unreadable) item.MarkLoadState(ProfileLoadState::Reseeded);
    return RecordOrigin::Seeded;
}

bool RecordStore::LoadResource(StringProfileData& item, std::string_view path, const Parse& parse) {
    std::optional<std::string> seed = engine::Resources::LoadText(path);
    if (!seed) {
        engine::Log::Error("[LoadPlayerData] Missing resource " + std::string(path));
        return false;
    }
    std::string error;
    if (!parse(*seed, error)) {
        engine::Log::Error("[LoadPlayerData] " + std::string(path) + ": " + error);
        return false;
    }
    // Set comes after the parse, so a missing or broken resource leaves the item's text untouched.
    item.Set(*seed);
    return true;
}

}  // namespace game
