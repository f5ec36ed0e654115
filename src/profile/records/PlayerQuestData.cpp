#include "profile/records/PlayerQuestData.h"

#include <algorithm>

#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordStore.h"
#include "profile/records/StaticLookup.h"

namespace game {

int _PlayerDailyQuestData::GetNumberReadyQuest() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const PlayerDailyQuestData& quest) {
        const StaticDailyQuestData* data = static_lookup::FindDailyQuest(quest.type);
        return data != nullptr && !quest.isClaimed && quest.progress >= data->value;
    }));
}

bool _PlayerDailyQuestData::IsAlreadyClaimed(DailyQuestType type) const {
    auto it = std::find_if(begin(), end(), [type](const PlayerDailyQuestData& quest) { return quest.type == type; });
    return it != end() && it->isClaimed;
}

void _PlayerDailyQuestData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerDailyQuestData, RecordJsonText(*this),
                       "PlayerDailyQuestData=");
}

int _PlayerAchievementData::GetNumberReadyAchievement() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) {
        const PlayerAchievementData& player = entry.second;
        const StaticAchievementData* data = static_lookup::FindAchievement(entry.first);
        if (data == nullptr || player.claimTimes < 0) return false;
        const auto next = static_cast<size_t>(player.claimTimes);
        return next < data->milestones.size() && player.progress >= data->milestones[next].requirement;
    }));
}

bool _PlayerAchievementData::IsAlreadyCompleted(AchievementType type) const {
    auto it = find(type);
    if (it == end()) return false;
    const StaticAchievementData* data = static_lookup::FindAchievement(type);
    const int milestones = data != nullptr ? static_cast<int>(data->milestones.size()) : 0;
    return it->second.claimTimes >= milestones;
}

void _PlayerAchievementData::RemoveUnknownTypes() {
    std::erase_if(*this, [](const auto& entry) { return static_lookup::FindAchievement(entry.first) == nullptr; });
}

void _PlayerAchievementData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerAchievementData, RecordJsonText(*this),
                       "PlayerAchievementData=");
}

bool _PlayerTutorialData::IsCompletedStep(TutorialType type) {
    auto [it, added] = try_emplace(type, false);
    return it->second;
}

void _PlayerTutorialData::SetComplete(TutorialType type) {
    (*this)[type] = true;
    Save();
}

void _PlayerTutorialData::SkipTutorial(TutorialType type) {
    SetComplete(type);
    Save();
}

void _PlayerTutorialData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerTutorialData, RecordJsonText(*this), "PlayerTutorial=");
}

}  // namespace game
