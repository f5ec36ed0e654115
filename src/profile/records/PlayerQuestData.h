#pragma once
// Daily quests, achievements and tutorial steps of the player.
#include <map>
#include <vector>

#include "foundation/FrontEndEnums.h"
#include "foundation/ProgressionEnums.h"

namespace game {

struct PlayerDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int progress = 0;
    bool isClaimed = false;
};

class _PlayerDailyQuestData : public std::vector<PlayerDailyQuestData> {
public:
    int GetNumberReadyQuest() const;
    bool IsAlreadyClaimed(DailyQuestType type) const;
    void Save();
};

struct PlayerAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    int claimTimes = 0;  // index of the next milestone
    int progress = 0;
    bool isReady = false;
};

class _PlayerAchievementData : public std::map<AchievementType, PlayerAchievementData> {
public:
    int GetNumberReadyAchievement() const;
    bool IsAlreadyCompleted(AchievementType type) const;
    // Drops entries the static table does not know (in memory only).
    void RemoveUnknownTypes();
    void Save();
};

class _PlayerTutorialData : public std::map<TutorialType, bool> {
public:
    // A type not listed is added as not complete (in memory) and answers false.
    bool IsCompletedStep(TutorialType type);
    void SetComplete(TutorialType type);
    void SkipTutorial(TutorialType type);
    void Save();
};

}  // namespace game
