/*
 * Records which stages were passed at which difficulty and which reward boxes were claimed on each
 * map, and turns the older per-difficulty layout into the per-stage one. AddPassed only turns
 * stage flags on. ClaimReward works only on a map already listed, which AddNewProgress takes care
 * of. Convert just builds and returns a map, so storing the result is up to its caller.
 */
#include "profile/records/PlayerCampaignData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"

namespace game {

namespace {
constexpr size_t kDifficulties = 3;
constexpr size_t kBoxesPerMap = 3;
}  // namespace

void PlayerCampaignStageProgressSlot::Save(const StageProgressFlags& entries) {
    StoreRecord(ProfileManager::userProfile().playerCampaignStageProgessData, entries,
                "PlayerCampaignStageProgressData=");
}

void PlayerCampaignRewardProgressSlot::Save(const std::map<MapType, std::vector<bool>>& entries) {
    StoreRecord(ProfileManager::userProfile().playerCampaignRewardProgessData, entries,
                "PlayerCampaignRewardProgressData=");
}

std::vector<bool> PlayerCampaignStageProgressRecord::GetProgress(const std::string& stageId) const {
    auto it = find(stageId);
    if (it == end()) return std::vector<bool>(kDifficulties, false);
    return it->second;
}

void PlayerCampaignStageProgressRecord::AddPassed(const std::string& stageId, const std::vector<bool>& passed) {
    // A stage not seen before gets an empty list here, which the resize below fills out.
    std::vector<bool>& flags = Edit()[stageId];
    // Takes the longer of the two lengths, so no stored flag is cut off and the loop stays in
    // range. Stored {true, false, false} with passed {false, true} becomes {true, true, false}.
    flags.resize(std::max(flags.size(), passed.size()), false);
    for (size_t i = 0; i < passed.size(); ++i) flags[i] = flags[i] || passed[i];
    Save();
}

StageProgressFlags PlayerCampaignProgressRecord::Convert() const {
    StageProgressFlags converted;
    for (const auto& [difficulty, progress] : *this) {
        const auto index = static_cast<size_t>(difficulty);
        // A negative value would have become a huge size_t, so this one comparison covers both
        // ends.
        if (index >= kDifficulties) continue;
        for (const auto& [stageId, flags] : progress.stageProgress) {
            // Keeps the list an earlier difficulty made: a stage listed under 0 and 2 ends as
            // {true, false, true}.
            auto [it, added] = converted.try_emplace(stageId, std::vector<bool>(kDifficulties, false));
            if (it->second.size() < kDifficulties) it->second.resize(kDifficulties, false);
            it->second[index] = true;
        }
    }
    return converted;
}

void PlayerCampaignRewardProgressRecord::AddNewProgress(MapType map) {
    // Without this check a map already listed would have its claimed boxes set back to unclaimed.
    if (find(map) != end()) return;
    Edit()[map] = std::vector<bool>(kBoxesPerMap, false);
    Save();
}

void PlayerCampaignRewardProgressRecord::ClaimReward(MapType map, int boxIndex) {
    auto& entries = Edit();
    auto it = entries.find(map);
    if (it == entries.end()) {
        engine::Log::Error("[ClaimReward] Map not found=" + std::string(EnumName(map)));
        return;
    }
    if (boxIndex < 0 || boxIndex >= static_cast<int>(it->second.size())) {
        engine::Log::Error("[ClaimReward] Invalid box index=" + std::to_string(boxIndex));
        return;
    }
    it->second[static_cast<size_t>(boxIndex)] = true;
    Save();
}

}  // namespace game
