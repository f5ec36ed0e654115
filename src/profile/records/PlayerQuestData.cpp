/*
 * Works out which daily quests and achievements have a reward ready, and keeps the completed
 * tutorial steps. The records hold only the player's progress and claims; the targets come from
 * the static tables through static_lookup, so an entry without a table row is not counted as
 * ready. The queries change nothing, while RemoveUnknownTypes and SetComplete edit their record
 * and save it.
 */
#include "profile/records/PlayerQuestData.h"

#include <algorithm>

#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/StaticLookup.h"

namespace game {

void PlayerDailyQuestSlot::Save(const std::vector<PlayerDailyQuestData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerDailyQuestData, entries, "PlayerDailyQuestData=");
}

void PlayerAchievementSlot::Save(const std::map<AchievementType, PlayerAchievementData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerAchievementData, entries, "PlayerAchievementData=");
}

void PlayerTutorialSlot::Save(const std::map<TutorialType, bool>& entries) {
    StoreRecord(ProfileManager::userProfile().playerTutorialData, entries, "PlayerTutorial=");
}

int PlayerDailyQuestRecord::GetNumberReadyQuest() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const PlayerDailyQuestData& quest) {
        const StaticDailyQuestData* data = static_lookup::FindDailyQuest(quest.type);
        return data != nullptr && !quest.isClaimed && quest.progress >= data->value;
    }));
}

bool PlayerDailyQuestRecord::IsAlreadyClaimed(DailyQuestType type) const {
    auto it = std::find_if(begin(), end(), [type](const PlayerDailyQuestData& quest) { return quest.type == type; });
    // A quest that is not in the list counts as not claimed.
    return it != end() && it->isClaimed;
}

int PlayerAchievementRecord::GetNumberReadyAchievement() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const PlayerAchievementData& player = entry.second;
        const StaticAchievementData* data = static_lookup::FindAchievement(entry.first);
        // Sorted out before the cast, since a negative count would turn into a huge index.
        if (data == nullptr || player.claimTimes < 0) return false;
        // The number of claims doubles as the index of the next milestone: after 2 claims,
        // milestones[2] is tested. An achievement counts once, even if its progress already meets
        // several milestones.
        const auto next = static_cast<size_t>(player.claimTimes);
        return next < data->milestones.size() && player.progress >= data->milestones[next].requirement;
    }));
}

bool PlayerAchievementRecord::IsAlreadyCompleted(AchievementType type) const {
    auto it = find(type);
    if (it == end()) return false;
    const StaticAchievementData* data = static_lookup::FindAchievement(type);
    const int milestones = data != nullptr ? static_cast<int>(data->milestones.size()) : 0;
    // With 3 milestones, 3 claims make it completed and 2 do not.
    return it->second.claimTimes >= milestones;
}

void PlayerAchievementRecord::RemoveUnknownTypes() {
    auto unknown = [](const auto& entry) { return static_lookup::FindAchievement(entry.first) == nullptr; };
    // Call this only with the achievement table loaded, as LoadPlayerData does. Nothing is saved
    // when no entry was removed.
    if (std::erase_if(Edit(), unknown) != 0) Save();
}

bool PlayerTutorialRecord::IsCompletedStep(TutorialType type) const {
    auto it = find(type);
    return it != end() && it->second;
}

void PlayerTutorialRecord::SetComplete(TutorialType type) {
    // Adds the step if it is not listed yet, so no seeded entry is needed.
    Edit()[type] = true;
    Save();
}

void PlayerTutorialRecord::SkipTutorial(TutorialType type) {
    // Leaves the same mark as finishing, so IsCompletedStep cannot tell the two apart.
    SetComplete(type);
}

}  // namespace game
