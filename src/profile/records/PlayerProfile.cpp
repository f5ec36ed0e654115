/*
 * Adds experience to the player's total, looks up the rank it reaches and announces the change.
 * The level comes from the rank table and is only raised here, never lowered. LevelUp is posted
 * and the rank-up handler called before the record is saved, ReceiveExp is posted after it.
 */
#include "profile/records/PlayerProfile.h"

#include "engine/core/Log.h"
#include "foundation/EventDispatcher.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/RecordStore.h"
#include "profile/static/GameData.h"

namespace game {

std::function<void(int level)> PlayerProfile::onRankUp;

void PlayerProfile::ReceiveExp(int value) {
    if (value < 1) {
        if (value < 0) engine::Log::Warning("[ReceiveExp] Refused negative amount=" + std::to_string(value));
        return;
    }
    // The rank's rewards and the experience land in one flush.
    ProfileSaveBatch batch;
    exp = SaturatingAdd(exp, value);
    const auto& ranks = GameData::Instance().staticRankData;
    if (ranks && !ranks->empty()) {
        int reached = ranks->GetLevelByExp(exp);
        // A large gain may pass several ranks at once: going from 2 to 5 sets level 5 and calls
        // the handler once, with 5.
        if (reached > level) {
            level = reached;
            EventDispatcher::Instance().PostEvent<EventID::LevelUp>(nullptr, value);
            if (onRankUp)
                onRankUp(level);
            else
                engine::Log::Error("[ReceiveExp] No reward handler for rank " + std::to_string(level));
        }
    } else {
        // The experience is still added and saved. As the rank is looked up from the total, a
        // later gain with the table loaded catches up.
        engine::Log::Error("[ReceiveExp] The rank table is not loaded");
    }
    Save();
    EventDispatcher::Instance().PostEvent<EventID::ReceiveExp>(nullptr, value);
}

void PlayerProfile::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerProfile, RecordJsonText(*this), "PlayerProfile=");
}

}  // namespace game
