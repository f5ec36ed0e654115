#pragma once
// The player's stage record seen through the stage arithmetic: stars, passed flags and the
// progress a win unlocks. The record is a map by stage id; the arithmetic wants the stages in
// the order they are played, so the view is sorted by map and stage number.
#include <string>

#include "level/MapUtils.h"
#include "profile/static/StageData.h"

namespace game {

class PlayerCampaignStageProgressRecord;

class CampaignProgress {
public:
    static StageProgress FromRecord(const PlayerCampaignStageProgressRecord& record);
    // The player's record of this process.
    static StageProgress Current();

    static bool IsStagePassed(const StageData& stage);
    static int GetNumberOfStar(const std::string& stageId);
    // Marks the stage won at its difficulty in the player's record and saves it; false when it
    // was already won (nothing is saved then).
    static bool Unlock(const StageData& stage);
    // The stage the player is up to ("1.1" for a new player).
    static std::string CurrentProgressStageId();
};

}  // namespace game
