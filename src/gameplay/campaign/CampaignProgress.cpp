/*
 * Builds a sorted view of the player's stage record and lets MapUtils answer questions about it.
 * The view is a fresh copy on every call, so changing it does not touch the record; only Unlock
 * writes back.
 */
#include "gameplay/campaign/CampaignProgress.h"

#include <algorithm>

#include "profile/records/PlayerRecords.h"

namespace game {

StageProgress CampaignProgress::FromRecord(const PlayerCampaignStageProgressRecord& record) {
    StageProgress out;
    for (const auto& [id, flags] : record) {
        StageProgressEntry e;
        e.stageId = id;
        // Stops at the shorter of the two lists; flags the record lacks keep the entry's default.
        for (size_t i = 0; i < e.passed.size() && i < flags.size(); ++i) e.passed[i] = flags[i];
        out.push_back(std::move(e));
    }
    auto key = [](const StageProgressEntry& e) {
        auto n = MapUtils::ParseStageId(e.stageId);
        // Compares numbers, not text, so "1.10" comes after "1.9". Ids that do not parse share the
        // key 0, 0 and keep their relative order.
        return n ? std::pair{n->map, n->stage} : std::pair{0, 0};
    };
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return out;
}

StageProgress CampaignProgress::Current() {
    return FromRecord(PlayerRecords::Instance().playerCampaignStageProgress);
}

bool CampaignProgress::IsStagePassed(const StageData& stage) {
    return MapUtils::IsStagePassed(Current(), stage.id, stage.difficulty);
}

int CampaignProgress::GetNumberOfStar(const std::string& stageId) {
    return MapUtils::GetNumberOfStar(Current(), stageId);
}

bool CampaignProgress::Unlock(const StageData& stage) {
    StageProgress view = Current();
    if (!MapUtils::UnlockCampaignProgress(view, stage)) return false;
    auto& record = PlayerRecords::Instance().playerCampaignStageProgress;
    for (const auto& e : view) {
        // Only the won stage's entry is written back.
        if (e.stageId != stage.id) continue;
        record.AddPassed(e.stageId, std::vector<bool>(e.passed.begin(), e.passed.end()));
    }
    return true;
}

std::string CampaignProgress::CurrentProgressStageId() {
    return MapUtils::GetCurrentProgressStageId(Current());
}

}  // namespace game
