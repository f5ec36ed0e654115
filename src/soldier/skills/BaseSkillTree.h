#pragma once
// A soldier's skill tree: the skills in tree order, each set up once from the player's skill
// progress and the static skill table, and the first learned active skill, which the HUD's skill
// button fires.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "profile/records/PlayerDevazData.h"

namespace game {

class BaseSkill;
class StaticDevazSkillTable;

// What the HUD's skill button shows after the set-up.
struct SkillButton {
    bool shown = false;  // an active skill was learned
    int skillId = -1;
    bool operator==(const SkillButton&) const = default;
};

class BaseSkillTree : public engine::Component {
public:
    BaseSkill* activeSkill = nullptr;
    std::vector<std::unique_ptr<BaseSkill>> skills;  // tree order

    BaseSkillTree();
    ~BaseSkillTree() override;

    // Reads the soldier's skills from the player's records and the game's static skill table, and
    // shows the skill button through the run (DevazRun).
    void Init(int devazId);
    // The set-up itself. Without a progress record no skill is learned. A level the static values
    // do not reach (or a skill the table lacks) is refused with a log line naming the skill and
    // level: that skill does not act.
    SkillButton Setup(const PlayerDevazSkillData* progress, const StaticDevazSkillTable* table);
    // The skill button as the set-up left it.
    SkillButton Button() const;

    std::string_view TypeName() const override { return "BaseSkillTree"; }
};

}  // namespace game
