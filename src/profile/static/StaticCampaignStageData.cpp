/*
 * Describes the JSON members of campaign stages, star boxes and recommended guns, and answers
 * queries by scanning those tables from one end. The same stage or map may occur in several
 * records, and the queries settle that differently: coin drops are summed, completion coins come
 * from the last match, and the other lookups use the first. Rewards and gun lists are returned as
 * copies, so a caller may change them without touching the table.
 */
#include "profile/static/StaticCampaignStageData.h"

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticCampaignStageData& d) {
    io.Required("stageNameId", d.stageNameId);
    io.Required("map", d.map);
    io("coinCompleteStage", d.coinCompleteStage);
    io("firstTimeRewards", d.firstTimeRewards);
    io("rewards", d.rewards);
}
GAME_JSON_RECORD(StaticCampaignStageData)
GAME_TABLE_IO(StaticCampaignStageTable)

template <class Io>
void Fields(Io& io, StaticCampaignBoxRewardData& d) {
    io.Required("map", d.map);
    io("rewards", d.rewards);
}
GAME_JSON_RECORD(StaticCampaignBoxRewardData)
GAME_TABLE_IO(StaticCampaignBoxRewardTable)

template <class Io>
void Fields(Io& io, StaticRecommendGunData& d) {
    io.Required("stageNameId", d.stageNameId);
    io("gunIds", d.gunIds);
}
GAME_JSON_RECORD(StaticRecommendGunData)
GAME_TABLE_IO(StaticRecommendGunTable)

int StaticCampaignStageTable::GetLevelEnemy(const std::string& id, Difficulty difficulty,
                                            const std::map<std::string, int>& levels) {
    auto it = levels.find(id);
    // A stage without a level plays at level 1 on every difficulty.
    if (it == levels.end()) return 1;
    // The base level goes in unchanged and EnemyLevel applies the difficulty, which is why the
    // early return above gives 1 even on the hardest setting.
    return StaticValue::EnemyLevel(it->second, difficulty);
}

int StaticCampaignStageTable::GetLevelEnemy(const std::string& id, Difficulty difficulty) {
    const auto& levels = GameData::Instance().campaignStageLevelData;
    // The loader fills this table last, so it can still be empty while the stage table is already
    // in use; dereferencing it then would be undefined.
    if (!levels) return 1;
    return GetLevelEnemy(id, difficulty, *levels);
}

int StaticCampaignStageTable::GetCoinDrop(const std::string& id, Difficulty difficulty) const {
    int total = 0;
    for (const auto& stage : *this) {
        if (stage.stageNameId != id) continue;
        auto it = stage.rewards.find(difficulty);
        // A record without this difficulty is skipped rather than ending the search, since a later
        // record of the stage may still add coins.
        if (it == stage.rewards.end()) continue;
        // Coin entries of 100 and 50 in one record and 30 in another record of the same stage give
        // 180.
        for (const auto& reward : it->second)
            if (reward.type == RewardType::Coin) total += reward.value;
    }
    return total;
}

std::optional<RewardList> StaticCampaignStageTable::GetFirstTimeRewards(const std::string& id,
                                                                        Difficulty difficulty) const {
    for (const auto& stage : *this) {
        if (stage.stageNameId != id) continue;
        auto it = stage.firstTimeRewards.find(difficulty);
        // The first matching record decides. If it lacks the difficulty, the answer is none, even
        // when a later record of the stage has it.
        if (it == stage.firstTimeRewards.end()) return std::nullopt;
        return it->second;
    }
    return std::nullopt;
}

int StaticCampaignStageTable::GetCoinCompleteStage(const std::string& id, Difficulty difficulty) const {
    // Walks backwards so that the last record of a stage wins; turning the loop round would change
    // the result for a stage listed twice.
    for (auto it = rbegin(); it != rend(); ++it) {
        if (it->stageNameId != id) continue;
        auto index = static_cast<size_t>(difficulty);
        // The list is indexed by the enum value, so a list of two entries covers the values 0 and
        // 1, and a value of 2 is logged and pays nothing.
        if (index >= it->coinCompleteStage.size()) {
            engine::Log::Error("[GetCoinCompleteStage] No coins for stage=" + id +
                               ", difficulty=" + std::string(EnumName(difficulty)));
            return 0;
        }
        return it->coinCompleteStage[index];
    }
    return 0;
}

std::optional<RewardList> StaticCampaignBoxRewardTable::GetRewards(MapType map, int boxIndex) const {
    for (const auto& record : *this) {
        if (record.map != map) continue;
        auto it = record.rewards.find(boxIndex);
        // Only a missing box on a known map is logged; a map without a record returns none
        // silently.
        if (it == record.rewards.end()) {
            engine::Log::Error("[GetCampaignBoxRewards] Invalid box=" + std::to_string(boxIndex) +
                               ", map=" + std::string(EnumName(map)));
            return std::nullopt;
        }
        return it->second;
    }
    return std::nullopt;
}

std::vector<int> StaticRecommendGunTable::GetGuns(const std::string& stageId) const {
    for (const auto& record : *this)
        if (record.stageNameId == stageId) return record.gunIds;
    // An unknown stage is an ordinary case here and is not logged.
    return {};
}

}  // namespace game
