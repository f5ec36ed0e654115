#pragma once
// Daily quests and achievements.
#include <functional>
#include <string>
#include <vector>

#include "foundation/ProgressionEnums.h"
#include "profile/static/RewardData.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int value = 0;  // the count to reach
    std::string title;
    std::string description;  // "{0}" is the count
    int skipPrice = 0;
    RewardList rewards;
};

class StaticDailyQuestTable : public std::vector<StaticDailyQuestData> {
public:
    GAME_TABLE_IO_DECL(StaticDailyQuestTable)
    // The first record of the type, or null with the debug line "[GetStaticQuestData] Type not found=<name>".
    const StaticDailyQuestData* GetData(DailyQuestType type) const;
};

struct AchievementMilestone {
    int requirement = 0;
    RewardList rewards;
};

struct StaticAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    std::string title;
    std::string description;  // "{0}" is the next requirement
    std::vector<AchievementMilestone> milestones;
    // Display flags set by SortByState; not part of the file.
    bool isReady = false;
    bool isCompleted = false;
};

// What the player has of one achievement (absent: all zero).
struct AchievementProgress {
    int claimTimes = 0;
    int progress = 0;
};

class StaticAchievementTable : public std::vector<StaticAchievementData> {
public:
    GAME_TABLE_IO_DECL(StaticAchievementTable)
    // The first record of the type, or null with the debug line "[GetStaticAchievementData] Type not found=<name>".
    const StaticAchievementData* GetData(AchievementType type) const;
    // The milestone at `index`, or null with a log line.
    const AchievementMilestone* GetMilestone(AchievementType type, int index) const;
    // Sets the display flags from the player's progress and orders the list: not completed
    // first, ready first within that, then by type.
    void SortByState(const std::function<AchievementProgress(AchievementType)>& progressOf);
};

}  // namespace game
