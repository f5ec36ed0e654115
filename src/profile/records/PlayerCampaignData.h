#pragma once
// Campaign progress: passed flags per stage and difficulty, the older per-difficulty record it
// replaced, and the claimed star boxes per map.
#include <map>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"

namespace game {

// Stage id -> flags; in the stage record 3 flags, passed at Normal, Hard, Crazy (index =
// Difficulty value).
class StageProgressFlags : public std::map<std::string, std::vector<bool>> {};

class _PlayerCampaignStageProgressData : public StageProgressFlags {
public:
    // The stage's flags, or three false flags (not stored) when it has none.
    std::vector<bool> GetProgress(const std::string& stageId) const;
    void Save();
};

struct PlayerCampaignProgressData {
    StageProgressFlags stageProgress;
};

// The older record, read only to convert it.
class _PlayerCampaignProgressData : public std::map<Difficulty, PlayerCampaignProgressData> {
public:
    // Being listed under a difficulty means passed at it; the stored flags are not consulted.
    _PlayerCampaignStageProgressData Convert() const;
};

class _PlayerCampaignRewardProgressData : public std::map<MapType, std::vector<bool>> {
public:
    void AddNewProgress(MapType map);
    void ClaimReward(MapType map, int boxIndex);
    void Save();
};

}  // namespace game
