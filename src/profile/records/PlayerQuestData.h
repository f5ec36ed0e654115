#pragma once
// Daily quests, achievements and tutorial steps of the player.
#include <map>
#include <vector>

#include "foundation/FrontEndEnums.h"
#include "foundation/ProgressionEnums.h"
#include "profile/records/Record.h"

namespace game {

struct PlayerDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int progress = 0;
    bool isClaimed = false;
    bool operator==(const PlayerDailyQuestData&) const = default;
};

struct PlayerDailyQuestSlot {
    static void Save(const std::vector<PlayerDailyQuestData>& entries);
};

class PlayerDailyQuestRecord : public Record<std::vector<PlayerDailyQuestData>, PlayerDailyQuestSlot> {
public:
    int GetNumberReadyQuest() const;
    bool IsAlreadyClaimed(DailyQuestType type) const;
};

struct PlayerAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    int claimTimes = 0;  // index of the next milestone
    int progress = 0;
    bool isReady = false;
    bool operator==(const PlayerAchievementData&) const = default;
};

struct PlayerAchievementSlot {
    static void Save(const std::map<AchievementType, PlayerAchievementData>& entries);
};

class PlayerAchievementRecord : public Record<std::map<AchievementType, PlayerAchievementData>, PlayerAchievementSlot> {
public:
    int GetNumberReadyAchievement() const;
    bool IsAlreadyCompleted(AchievementType type) const;
    // Drops entries the static table does not know, and saves when there were any.
    void RemoveUnknownTypes();
};

struct PlayerTutorialSlot {
    static void Save(const std::map<TutorialType, bool>& entries);
};

class PlayerTutorialRecord : public Record<std::map<TutorialType, bool>, PlayerTutorialSlot> {
public:
    // False for a type not listed.
    bool IsCompletedStep(TutorialType type) const;
    void SetComplete(TutorialType type);
    void SkipTutorial(TutorialType type);
};

}  // namespace game
