/*
 * Holds the soldiers' levels and skill levels and works out how many skill points are free. Points
 * are not stored: they follow from the soldier's level in the other record and the number of
 * learnt skills, so levelling up or resetting skills changes the balance without further
 * bookkeeping. Raising the level of an unlisted soldier or skill logs an error and adds no entry.
 */
#include "profile/records/PlayerDevazData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"

namespace game {

void PlayerDevazSlot::Save(const std::map<int, PlayerDevazData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerDevazData, entries, "PlayerDevazData=");
}

void PlayerDevazSkillSlot::Save(const std::map<int, PlayerDevazSkillData>& entries) {
    StoreRecord(ProfileManager::userProfile().playerDevazSkillData, entries, "PlayerDevazSkillData=");
}

int PlayerDevazRecord::GetDevazLevel(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetDevazLevel] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

void PlayerDevazRecord::IncreaseDevazLevel(int id) {
    if (!Update(id, [](PlayerDevazData& devaz) { devaz.level = SaturatingAdd(devaz.level, 1); }))
        engine::Log::Error("[IncreaseDevazLevel] Key not found=" + std::to_string(id));
}

// The pointer leads into the record's own map, so use it at once rather than keeping it across a
// reload or removal.
const PlayerDevazSkillData* PlayerDevazSkillRecord::GetDevazSkillProgress(int devazId) const {
    auto it = find(devazId);
    if (it == end()) {
        engine::Log::Error("[GetDevazSkillProgress] Devaz id not found=" + std::to_string(devazId));
        return nullptr;
    }
    return &it->second;
}

int PlayerDevazSkillRecord::GetSkillLevel(int devazId, int skillId) const {
    const PlayerDevazSkillData* skills = GetDevazSkillProgress(devazId);
    if (skills == nullptr) return 0;
    auto it = skills->find(skillId);
    if (it == skills->end()) {
        engine::Log::Error("[GetSkillLevel] Skill id not found=" + std::to_string(skillId));
        return 0;
    }
    return it->second;
}

// Free points are not looked at here, so the caller has to consult GetUnusedSkillPoints first.
void PlayerDevazSkillRecord::IncreaseSkillLevel(int devazId, int skillId) {
    auto& soldiers = Edit();
    // Uses find because operator[] would create an entry for an unknown id.
    auto devaz = soldiers.find(devazId);
    if (devaz == soldiers.end()) {
        engine::Log::Error("[IncreaseLevel] Devaz id not found=" + std::to_string(devazId));
        return;
    }
    auto skill = devaz->second.find(skillId);
    if (skill == devaz->second.end()) {
        engine::Log::Error("[IncreaseLevel] Skill id not found=" + std::to_string(skillId));
        return;
    }
    skill->second = SaturatingAdd(skill->second, 1);
    Save();
}

void PlayerDevazSkillRecord::ResetSkills(int devazId) {
    bool found = Update(devazId, [](PlayerDevazSkillData& skills) {
        // Levels are zeroed, not erased, because IncreaseSkillLevel works only on skills still
        // listed.
        for (auto& [id, level] : skills) level = 0;
    });
    if (!found) engine::Log::Error("[ResetSkills] Devaz id not found=" + std::to_string(devazId));
}

// Counts learnt skills, not their levels: levels 3, 0 and 1 use 2 points.
int PlayerDevazSkillRecord::GetUsedSkillPoints(int devazId) const {
    auto it = find(devazId);
    if (it == end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& s) { return s.second > 0; }));
}

int PlayerDevazSkillRecord::GetUnusedSkillPoints(int devazId) const {
    // One point for each level past the first: level 5 earns 4, and with 2 used, 2 remain. An
    // unlisted soldier counts as level 1 and earns none.
    int earned = std::max(0, PlayerRecords::Instance().playerDevaz.GetDevazLevel(devazId) - 1);
    // More used than earned gives 0, not a negative number. Keeping earned at 0 or above matters
    // too, as std::clamp needs its lower bound not to exceed the upper.
    return std::clamp(earned - GetUsedSkillPoints(devazId), 0, earned);
}

}  // namespace game
