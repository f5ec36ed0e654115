/*
 * Combines the player's learned levels with the static value table to decide which skills act.
 * Init fetches both sources, lets Setup fill in the skills, and passes the resulting button to the
 * current run. The skills must already be in the list, since Setup only updates existing ones.
 */
#include "soldier/skills/BaseSkillTree.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "soldier/DevazRun.h"
#include "soldier/skills/BaseSkill.h"

namespace game {

// Defined here because destroying the skill list needs the complete BaseSkill type, which the
// header only forward-declares.
BaseSkillTree::BaseSkillTree() = default;
BaseSkillTree::~BaseSkillTree() = default;

void BaseSkillTree::Init(int devazId) {
    const PlayerDevazSkillRecord& record = PlayerRecords::Instance().playerDevazSkills;
    auto it = record.find(devazId);
    const PlayerDevazSkillData* progress = it != record.end() ? &it->second : nullptr;
    if (progress == nullptr)
        engine::Log::Info(engine::Format("Soldier {0} has no skill progress: he plays without skills", {devazId}));
    const auto& table = GameData::Instance().staticDevazSkillData;
    SkillButton button = Setup(progress, table ? &*table : nullptr);
    DevazRun& run = DevazRun::Current();
    if (button.shown) {
        run.SetSkillIcon(button.skillId);
        run.ShowSkillButton(true);
        run.EnableSkill(true);
    } else {
        run.ShowSkillButton(false);
    }
}

SkillButton BaseSkillTree::Setup(const PlayerDevazSkillData* progress, const StaticDevazSkillTable* table) {
    // Everything is reset first, so a repeated set-up leaves no level or active skill from the
    // previous one.
    activeSkill = nullptr;
    for (auto& skill : skills) {
        skill->level = 0;
        skill->value = -1;
        skill->acts = false;
        if (progress == nullptr) continue;
        auto it = progress->find(skill->id);
        skill->level = it != progress->end() ? it->second : 0;
        if (skill->level < 1) continue;
        const StaticDevazSkillData* data = table != nullptr ? table->GetData(skill->id) : nullptr;
        const int known = data != nullptr ? static_cast<int>(data->values.size()) : 0;
        // A missing table or row counts as zero values, so any learned level is refused; level 3
        // with two values is refused as well.
        if (skill->level > known) {
            engine::Log::Warning(engine::Format("Skill id={0} learned at level {1} has no value for it: the skill does not act",
                                                {skill->id, skill->level}));
            continue;
        }
        // Levels start at 1 and values at index 0: level 2 reads values[1].
        skill->value = data->values[static_cast<size_t>(skill->level - 1)];
        skill->acts = true;
        // The first acting active skill in tree order wins; later ones still act but get no
        // button.
        if (activeSkill == nullptr && skill->type == SkillType::Active) activeSkill = skill.get();
    }
    return Button();
}

SkillButton BaseSkillTree::Button() const {
    if (activeSkill == nullptr) return {};
    return {true, activeSkill->id};
}

}  // namespace game
