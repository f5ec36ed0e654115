/*
 * Keeps the player's booster stock and the list of boosters picked for a run. Changes are made on
 * the entries that Edit() returns and are followed by Save(), and each slot type writes its
 * record's entries to its own profile item. The two records do not consult each other: picking a
 * booster neither checks nor uses up its stock.
 */
#include "profile/records/PlayerBoosterData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"

namespace game {

namespace {
std::string BoosterName(BoosterType type) {
    // An enum value without a name is shown as its number, so the log line still identifies it.
    std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}
}  // namespace

void PlayerBoosterSlot::Save(const std::map<BoosterType, int>& entries) {
    StoreRecord(ProfileManager::userProfile().playerBoosterData, entries, "PlayerBoosterData=");
}

void PlayerSelectingBoosterSlot::Save(const std::vector<BoosterType>& entries) {
    StoreRecord(ProfileManager::userProfile().playerSelectingBooster, entries, "PlayerSelectingBooster=");
}

int PlayerBoosterRecord::GetQuantityHave(BoosterType type) const {
    auto it = find(type);
    if (it == end()) {
        engine::Log::Error("[BoosterGetQuantityHave] Key not found=" + BoosterName(type));
        return 0;
    }
    return it->second;
}

void PlayerBoosterRecord::Receive(BoosterType type, int value) {
    if (value < 0) {
        engine::Log::Warning("[ReceiveBooster] Refused negative amount=" + std::to_string(value));
        return;
    }
    auto& entries = Edit();
    auto it = entries.find(type);
    if (it == entries.end()) {
        engine::Log::Error("[ReceiveBooster] Key not found=" + BoosterName(type));
        // An unlisted type is logged but still credited: receiving 3 of it stores 3.
        entries[type] = value;
    } else {
        it->second = SaturatingAdd(it->second, value);
    }
    Save();
}

void PlayerBoosterRecord::Consume(BoosterType type, int value) {
    if (value < 0) {
        engine::Log::Warning("[ConsumeBooster] Refused negative amount=" + std::to_string(value));
        return;
    }
    auto& entries = Edit();
    auto it = entries.find(type);
    // Stock stops at 0: consuming 5 when 3 are held leaves 0, not -2. The caller is not told of
    // the shortfall, so it has to check GetQuantityHave first where that matters.
    if (it == entries.end())
        engine::Log::Error("[ConsumeBooster] Key not found=" + BoosterName(type));
    else
        it->second = std::max(0, it->second - value);
    Save();
}

bool PlayerSelectingBoosterRecord::IsSelected(BoosterType type) const {
    return std::find(begin(), end(), type) != end();
}

void PlayerSelectingBoosterRecord::Select(BoosterType type) {
    if (IsSelected(type)) return;
    Edit().push_back(type);
    Save();
}

void PlayerSelectingBoosterRecord::Deselect(BoosterType type) {
    if (std::erase(Edit(), type) == 0) return;
    Save();
}

void PlayerSelectingBoosterRecord::Toggle(BoosterType type) {
    if (IsSelected(type))
        Deselect(type);
    else
        Select(type);
}

}  // namespace game
