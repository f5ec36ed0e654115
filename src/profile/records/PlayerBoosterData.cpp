#include "profile/records/PlayerBoosterData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/RecordStore.h"

namespace game {

namespace {
std::string Name(BoosterType type) {
    std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}
}  // namespace

int _PlayerBoosterData::GetQuantityHave(BoosterType type) const {
    auto it = find(type);
    if (it == end()) {
        engine::Log::Error("[BoosterGetQuantityHave] Key not found=" + Name(type));
        return 0;
    }
    return it->second;
}

void _PlayerBoosterData::Receive(BoosterType type, int value) {
    if (value < 0) {
        engine::Log::Warning("[ReceiveBooster] Refused negative amount=" + std::to_string(value));
        return;
    }
    auto it = find(type);
    if (it == end()) {
        engine::Log::Error("[ReceiveBooster] Key not found=" + Name(type));
        (*this)[type] = value;
    } else {
        it->second = SaturatingAdd(it->second, value);
    }
    Save();
}

void _PlayerBoosterData::Consume(BoosterType type, int value) {
    if (value < 0) {
        engine::Log::Warning("[ConsumeBooster] Refused negative amount=" + std::to_string(value));
        return;
    }
    auto it = find(type);
    if (it == end())
        engine::Log::Error("[ConsumeBooster] Key not found=" + Name(type));
    else
        it->second = std::max(0, it->second - value);
    Save();
}

void _PlayerBoosterData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerBoosterData, RecordJsonText(*this), "PlayerBoosterData=");
}

void _PlayerSelectingBooster::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerSelectingBooster, RecordJsonText(*this),
                       "PlayerSelectingBooster=");
}

}  // namespace game
