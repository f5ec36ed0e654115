#pragma once
// Campaign stages, their star boxes and the guns recommended for them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/static/RewardData.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticCampaignStageData {
    std::string stageNameId;  // "1.3": map 1, stage 3
    MapType map = MapType::Map_1_Desert;
    std::vector<int> coinCompleteStage;  // by Difficulty value
    std::map<Difficulty, RewardList> firstTimeRewards;
    std::map<Difficulty, RewardList> rewards;  // the Coin entries are also the enemies' coin drop
};

class StaticCampaignStageTable : public std::vector<StaticCampaignStageData> {
public:
    GAME_TABLE_IO_DECL(StaticCampaignStageTable)

    // The stage's base level from `levels` (1 without an entry), raised by the difficulty and
    // kept within 1..MAX_LEVEL_ENEMY.
    static int GetLevelEnemy(const std::string& id, Difficulty difficulty, const std::map<std::string, int>& levels);
    // The same with the levels of GameData (1 before they are loaded).
    static int GetLevelEnemy(const std::string& id, Difficulty difficulty);
    // The Coin rewards at the difficulty summed over every record of the stage.
    int GetCoinDrop(const std::string& id, Difficulty difficulty) const;
    // First-time rewards of the first record of the stage; none without a record.
    std::optional<RewardList> GetFirstTimeRewards(const std::string& id, Difficulty difficulty) const;
    // Coins for completing the stage, from its last record; 0 without one (or past the list).
    int GetCoinCompleteStage(const std::string& id, Difficulty difficulty) const;
};

struct StaticCampaignBoxRewardData {
    MapType map = MapType::Map_1_Desert;
    std::map<int, RewardList> rewards;  // by box index
};

class StaticCampaignBoxRewardTable : public std::vector<StaticCampaignBoxRewardData> {
public:
    GAME_TABLE_IO_DECL(StaticCampaignBoxRewardTable)
    // Box `boxIndex` of the map's first record; none when the map or the box has none.
    std::optional<RewardList> GetRewards(MapType map, int boxIndex) const;
};

// Guns the stage screen suggests for a stage, best first.
struct StaticRecommendGunData {
    std::string stageNameId;
    std::vector<int> gunIds;
};

class StaticRecommendGunTable : public std::vector<StaticRecommendGunData> {
public:
    GAME_TABLE_IO_DECL(StaticRecommendGunTable)
    // The guns of the stage's first record; empty without one.
    std::vector<int> GetGuns(const std::string& stageId) const;
};

}  // namespace game
