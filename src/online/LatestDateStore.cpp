/*
 * Moves the latest date in and out of Preferences as text, with lastWritten_ shared by loading and
 * saving to space out the disk writes.
 */
#include "online/LatestDateStore.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace game {

std::optional<DateTime> PreferencesLatestDateStore::Load() {
    const std::string text = preferences_.Get(kKey);
    if (text.empty()) return std::nullopt;
    DateTimeParse date = ParseDateTime(text);
    if (!date.value) {
        engine::Log::Warning(std::string("MasterInfo: Preferences key ") + kKey + ": " + date.error + "; ignored");
        return std::nullopt;
    }
    // A loaded date counts as already on disk: after loading 12:00:00, saving 12:00:59 skips the
    // write and 12:01:00 makes it.
    if (!lastWritten_) lastWritten_ = date.value;
    return date.value;
}

void PreferencesLatestDateStore::Save(DateTime latest) {
    preferences_.Set(kKey, FormatDateTime(latest));
    if (lastWritten_ && latest - *lastWritten_ < kDiskStep) return;
    // A failed write leaves lastWritten_ alone, so the next later date tries again.
    if (preferences_.Save()) lastWritten_ = latest;
}

}  // namespace game
