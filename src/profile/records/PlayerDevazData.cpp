#include "profile/records/PlayerDevazData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/RecordStore.h"

namespace game {

int _PlayerDevazData::GetDevazLevel(int id) const {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[GetDevazLevel] Key not found=" + std::to_string(id));
        return 1;
    }
    return it->second.level;
}

void _PlayerDevazData::IncreaseDevazLevel(int id) {
    auto it = find(id);
    if (it == end()) {
        engine::Log::Error("[IncreaseDevazLevel] Key not found=" + std::to_string(id));
        return;
    }
    it->second.level = SaturatingAdd(it->second.level, 1);
    Save();
}

void _PlayerDevazData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerDevazData, RecordJsonText(*this), "PlayerDevazData=");
}

int PlayerDevazSkillData::GetSkillLevel(int skillId) const {
    auto it = find(skillId);
    if (it == end()) {
        engine::Log::Error("[GetSkillLevel] Skill id not found=" + std::to_string(skillId));
        return 0;
    }
    return it->second;
}

void PlayerDevazSkillData::IncreaseLevel(int skillId) {
    auto it = find(skillId);
    if (it == end()) {
        engine::Log::Error("[IncreaseLevel] Skill id not found=" + std::to_string(skillId));
        return;
    }
    it->second = SaturatingAdd(it->second, 1);
    PlayerRecords::Instance().playerDevazSkills.Save();
}

void PlayerDevazSkillData::Reset() {
    for (auto& [id, level] : *this) level = 0;
    PlayerRecords::Instance().playerDevazSkills.Save();
}

PlayerDevazSkillData* _PlayerDevazSkillData::GetDevazSkillProgress(int devazId) {
    auto it = find(devazId);
    if (it == end()) {
        engine::Log::Error("[GetDevazSkillProgress] Devaz id not found=" + std::to_string(devazId));
        return nullptr;
    }
    return &it->second;
}

int _PlayerDevazSkillData::GetUsedSkillPoints(int devazId) const {
    auto it = find(devazId);
    if (it == end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& s) { return s.second > 0; }));
}

int _PlayerDevazSkillData::GetUnusedSkillPoints(int devazId) const {
    int earned = std::max(0, PlayerRecords::Instance().playerRambos.GetDevazLevel(devazId) - 1);
    return std::clamp(earned - GetUsedSkillPoints(devazId), 0, earned);
}

void _PlayerDevazSkillData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerDevazSkillData, RecordJsonText(*this),
                       "PlayerDevazSkillData=");
}

}  // namespace game
