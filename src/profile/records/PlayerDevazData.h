#pragma once
// The player's soldiers and their skill trees.
#include <map>

namespace game {

struct PlayerDevazData {
    int id = 0;
    int level = 1;
};

class _PlayerDevazData : public std::map<int, PlayerDevazData> {
public:
    int GetDevazLevel(int id) const;  // 1 when absent (logged)
    void IncreaseDevazLevel(int id);
    void Save();
};

// One soldier's skills: skill id -> level (0: not learnt).
class PlayerDevazSkillData : public std::map<int, int> {
public:
    int GetSkillLevel(int skillId) const;  // 0 when absent (logged)
    // Only skills already listed; saves the whole skill record.
    void IncreaseLevel(int skillId);
    void Reset();
};

class _PlayerDevazSkillData : public std::map<int, PlayerDevazSkillData> {
public:
    PlayerDevazSkillData* GetDevazSkillProgress(int devazId);  // null when absent (logged)
    int GetUsedSkillPoints(int devazId) const;
    // (soldier level - 1) - used points, within 0 .. soldier level - 1.
    int GetUnusedSkillPoints(int devazId) const;
    void Save();
};

}  // namespace game
