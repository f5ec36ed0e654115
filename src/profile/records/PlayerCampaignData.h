#pragma once
// Campaign progress: passed flags per stage and difficulty, the older per-difficulty record it
// replaced, and the claimed star boxes per map.
#include <map>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/records/Record.h"

namespace game {

// Stage id -> flags; in the stage record 3 flags, passed at Normal, Hard, Crazy (index =
// Difficulty value).
using StageProgressFlags = std::map<std::string, std::vector<bool>>;

struct PlayerCampaignStageProgressSlot {
    static void Save(const StageProgressFlags& entries);
};

class PlayerCampaignStageProgressRecord : public Record<StageProgressFlags, PlayerCampaignStageProgressSlot> {
public:
    // The stage's flags, or three false flags (not stored) when it has none.
    std::vector<bool> GetProgress(const std::string& stageId) const;
    // Adds the stage's passed flags to those it has (a flag once set stays set), then saves.
    void AddPassed(const std::string& stageId, const std::vector<bool>& passed);
};

struct PlayerCampaignProgressData {
    StageProgressFlags stageProgress;
    bool operator==(const PlayerCampaignProgressData&) const = default;
};

// The older record, read only to convert it.
class PlayerCampaignProgressRecord : public Record<std::map<Difficulty, PlayerCampaignProgressData>, NotStored> {
public:
    // The stage record's entries. Being listed under a difficulty means passed at it; the
    // stored flags are not consulted.
    StageProgressFlags Convert() const;
};

struct PlayerCampaignRewardProgressSlot {
    static void Save(const std::map<MapType, std::vector<bool>>& entries);
};

// Claimed star boxes by map.
class PlayerCampaignRewardProgressRecord
    : public Record<std::map<MapType, std::vector<bool>>, PlayerCampaignRewardProgressSlot> {
public:
    void AddNewProgress(MapType map);
    void ClaimReward(MapType map, int boxIndex);
};

}  // namespace game
