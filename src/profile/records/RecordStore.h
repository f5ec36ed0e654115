#pragma once
// How a player record reaches the profile and comes back. Every save writes the item and its twin
// copy in the same flush (see BaseProfileDataType), so a damaged key or text is read from the
// twin with nothing lost. Profiles written before twins keep each record's previous good text as
// its "last good copy": a record that cannot be read from either key falls back on that copy
// before it is reseeded; the unreadable text itself is kept under a key of its own before
// anything overwrites it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/prefs/ProfileDataTypes.h"

namespace game {

enum class RecordOrigin { Stored, Recovered, Seeded, Failed };

class RecordStore {
public:
    // Parses a record's text into the record (which changes only on success); false with the
    // fault in `error`.
    using Parse = std::function<bool(std::string_view text, std::string& error)>;

    // Sets the item (and its twin) to `json`, drops an older profile's last good copy, flushes
    // the profile (ProfileManager::SaveAll) and writes the information line `logPrefix` + json.
    static void Store(StringProfileData& item, const std::string& json, std::string_view logPrefix);

    // Reads a record at start-up: its stored text; else (unreadable or unparsable) its last good
    // copy, logged; else the new-player resource at `seedPath`, also set into the item. Failed
    // when even the seed is missing or does not parse (logged). Nothing is flushed here.
    static RecordOrigin Load(StringProfileData& item, std::string_view seedPath, const Parse& parse);

    // Sets the item from a packaged resource and parses it; false (logged) when it is missing
    // or does not parse, and then the item is left as it was.
    static bool LoadResource(StringProfileData& item, std::string_view path, const Parse& parse);

    // Preference keys of an item's last good copy and of the copy of a text that could not be read.
    static std::string BackupKey(const StringProfileData& item);
    static std::string UnreadableKey(const StringProfileData& item);
    // The plain text of the last good copy, if there is a readable one.
    static std::optional<std::string> ReadBackup(const StringProfileData& item);
};

}  // namespace game
