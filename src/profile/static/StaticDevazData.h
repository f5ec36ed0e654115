#pragma once
// The soldier table and the skill tree.
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/static/TableIO.h"

namespace game {

struct StaticDevazData {
    int id = 0;
    std::string devazName;
    std::string country;
    std::string description;
    std::vector<int> upgradeInfo;  // [L] = coins from level L to L + 1; size = highest level
};

class StaticDevazTable : public std::vector<std::pair<int, StaticDevazData>> {
public:
    GAME_TABLE_IO_DECL(StaticDevazTable)
    // The record, or null with "[GetStaticDevazData] Key not found=<id>".
    const StaticDevazData* GetData(int id) const;
};

struct StaticDevazSkillData {
    int id = 0;
    SkillType type = SkillType::Passive;
    SkillCatergory catergory = SkillCatergory::Offense;
    int devazId = 0;
    std::string skillName;
    std::string descriptionMain;  // "{0}" is the level's value
    std::string descriptionSub;
    int maxLevel = 0;
    bool isRequirePreviousSkill = false;
    int requireSkillId = 0;
    std::vector<int> upgradePrice;  // [L] = gems from level L to L + 1; [0] is a skill point
    std::vector<float> values;      // effect value at level L is values[L - 1]
};

class StaticDevazSkillTable : public std::vector<StaticDevazSkillData> {
public:
    GAME_TABLE_IO_DECL(StaticDevazSkillTable)
    // The first record with the id, or null with "[GetStaticDevazSkillData] Skill not found id=<id>".
    const StaticDevazSkillData* GetData(int skillId) const;
};

}  // namespace game
