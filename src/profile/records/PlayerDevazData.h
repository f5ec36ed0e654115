#pragma once
// The player's soldiers and their skill trees.
#include <map>

#include "profile/records/Record.h"

namespace game {

struct PlayerDevazData {
    int id = 0;
    int level = 1;
    bool operator==(const PlayerDevazData&) const = default;
};

struct PlayerDevazSlot {
    static void Save(const std::map<int, PlayerDevazData>& entries);
};

class PlayerDevazRecord : public Record<std::map<int, PlayerDevazData>, PlayerDevazSlot> {
public:
    int GetDevazLevel(int id) const;  // 1 when absent (logged)
    void IncreaseDevazLevel(int id);
};

// One soldier's skills: skill id -> level (0: not learnt).
using PlayerDevazSkillData = std::map<int, int>;

struct PlayerDevazSkillSlot {
    static void Save(const std::map<int, PlayerDevazSkillData>& entries);
};

// Skills by soldier id.
class PlayerDevazSkillRecord : public Record<std::map<int, PlayerDevazSkillData>, PlayerDevazSkillSlot> {
public:
    const PlayerDevazSkillData* GetDevazSkillProgress(int devazId) const;  // null when absent (logged)
    int GetSkillLevel(int devazId, int skillId) const;                     // 0 when absent (logged)
    // Only skills already listed for the soldier.
    void IncreaseSkillLevel(int devazId, int skillId);
    // Every listed skill of the soldier back to 0.
    void ResetSkills(int devazId);
    int GetUsedSkillPoints(int devazId) const;
    // (soldier level - 1) - used points, within 0 .. soldier level - 1.
    int GetUnusedSkillPoints(int devazId) const;
};

}  // namespace game
