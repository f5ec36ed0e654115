/*
 * Builds the skill list by matching the template's rows to a built-in table by field name. The
 * template supplies id, type and order; the table supplies the enum key and the event function.
 * Configure has to run before the inherited set-up, which fills in levels and values by id. After
 * that, Value answers by enum key through named_, whose pointers refer to skills owned by the
 * list.
 */
#include "soldier/skills/SkillTreeDevaz_0.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"

namespace game {

namespace {

// Makes a plain function for each event, so that its address fits the table's post column.
template <EventID E>
void PostActive(engine::Component* sender) {
    PostEvent<E>(sender);
}

using S = DevazSkill;
// The field text must match the template exactly. Configure indexes by each row's enum key, not by
// its position here. A null post makes Excute do nothing, whatever type the template gives the
// skill.
const std::array<DevazSkillRow, kDevazSkillCount> kTable{{
    {S::IncreaseMeleeWeaponDamage, "increaseMeleeWeaponDamage", "S_IncreaseMeleeWeaponDamage", nullptr},
    {S::IncreaseNormalGunDamage, "increaseNormalGunDamage", "S_IncreaseNormalGunDamage", nullptr},
    {S::IncreaseSpecialGunDamage, "increaseSpecialGunDamage", "S_IncreaseSpecialGunDamage", nullptr},
    {S::GrenadeStun, "grenadeStun", "S_GrenadeStun", nullptr},
    {S::IncreaseDamageUnitMuchHP, "increaseDamageUnitMuchHP", "S_IncreaseDamageToUnitMuchHP", nullptr},
    {S::ActiveBomb, "activeBomb", "S_ActiveBomb", &PostActive<EventID::ActiveBomb>},
    {S::IncreaseImmortalDuration, "increaseImmortalDuration", "S_IncreaseImmortalDuration", nullptr},
    {S::IncreaseHP, "increaseHP", "S_IncreaseHP", nullptr},
    {S::Evade, "evade", "S_Evade", nullptr},
    {S::ReduceDamageTaken, "reduceDamageTaken", "S_ReduceTakenDamage", nullptr},
    {S::RecoverAtLowHP, "recoverAtLowHP", "S_RecoverAtLowHP", nullptr},
    {S::CreateReflectShield, "createReflectShield", "S_CreateReflectShield", &PostActive<EventID::ActiveReflectShield>},
    {S::BonusCoin, "bonusCoin", "S_BonusCoinCollect", nullptr},
    {S::BonusExp, "bonusExp", "S_BonusExp", nullptr},
    {S::IncreaseSpeed, "increaseSpeed", "S_IncreaseSpeed", nullptr},
    {S::BonusItemHealthValue, "bonusItemHealthValue", "S_BonusItemHealthValue", nullptr},
    {S::DecreaseCooldownGrenade, "decreaseCooldownGrenade", "S_DecreaseCooldownGrenade", nullptr},
    {S::Rage, "rage", "S_Rage", &PostActive<EventID::ActiveRage>},
}};

}  // namespace

const std::array<DevazSkillRow, kDevazSkillCount>& SkillTreeDevaz_0::Table() {
    return kTable;
}

SkillTreeDevaz_0::SkillTreeDevaz_0() = default;

std::optional<float> SkillTreeDevaz_0::Value(DevazSkill skill) const {
    const BaseSkill* s = Get(skill);
    // A skill the template left out and one that does not act look the same to the caller: no
    // value.
    if (s == nullptr || !s->acts) return std::nullopt;
    return s->value;
}

void SkillTreeDevaz_0::Configure(const engine::Json& fields) {
    // The list, the lookup pointers and activeSkill are cleared together, since the last two point
    // into skills destroyed here.
    skills.clear();
    named_ = {};
    activeSkill = nullptr;
    auto rows = fields.find("skills");
    if (rows == fields.end() || !rows->is_array()) {
        engine::Log::Error("SkillTreeDevaz_0: \"skills\" is not a list of skills");
        // The tree stays empty, so every Value call returns nothing.
        return;
    }
    for (const auto& row : *rows) {
        const std::string field = engine::Read<std::string>(row, "field", "");
        const DevazSkillRow* known = nullptr;
        for (const DevazSkillRow& r : kTable)
            if (field == r.field) known = &r;
        if (known == nullptr) {
            engine::Log::Error("SkillTreeDevaz_0: unknown skill field \"" + field + "\"");
            continue;
        }
        // The first row for a field wins. A row refused for its type further down does not claim
        // the field, so a later valid row can still fill it.
        if (named_[static_cast<size_t>(known->skill)] != nullptr) {
            engine::Log::Error("SkillTreeDevaz_0: skill field \"" + field + "\" is listed twice");
            continue;
        }
        // A row without a type becomes passive; only a type that is present but unknown is
        // refused.
        auto type = ParseEnum<SkillType>(engine::Read<std::string>(row, "type", "Passive"));
        if (!type) {
            engine::Log::Error("SkillTreeDevaz_0: skill field \"" + field + "\" has an unknown type");
            continue;
        }
        auto skill = std::make_unique<BaseSkill>();
        // The id links the skill to the player's progress and the static values; a row without one
        // gets -1.
        skill->id = engine::Read<int>(row, "id", -1);
        skill->type = *type;
        skill->post = known->post;
        // The pointer stays valid as the list grows, because the vector moves only the owning
        // pointers and not the skills themselves.
        named_[static_cast<size_t>(known->skill)] = skill.get();
        // Template order is kept here and decides which active skill the set-up puts on the
        // button.
        skills.push_back(std::move(skill));
    }
}

void SkillTreeDevaz_0::RegisterComponents() {
    engine::ComponentRegistry::Register<SkillTreeDevaz_0>("SkillTreeDevaz_0");
}

}  // namespace game
