#pragma once
// The skill tree of soldier 0: eighteen skills, one row each of the table below (its field name in
// the tree's template, its class name, the event an active one posts). The template authors each
// field's skill id and type, in tree order:
//   {"type": "SkillTreeDevaz_0", "skills": [{"field": "evade", "id": 8, "type": "Passive"}, ...]}
#include <array>
#include <cstdint>
#include <optional>

#include "soldier/skills/BaseSkill.h"
#include "soldier/skills/BaseSkillTree.h"

namespace game {

enum class DevazSkill : uint8_t {
    IncreaseMeleeWeaponDamage,
    IncreaseNormalGunDamage,
    IncreaseSpecialGunDamage,
    GrenadeStun,
    IncreaseDamageUnitMuchHP,
    ActiveBomb,
    IncreaseImmortalDuration,
    IncreaseHP,
    Evade,
    ReduceDamageTaken,
    RecoverAtLowHP,
    CreateReflectShield,
    BonusCoin,
    BonusExp,
    IncreaseSpeed,
    BonusItemHealthValue,
    DecreaseCooldownGrenade,
    Rage,
};
inline constexpr int kDevazSkillCount = 18;

struct DevazSkillRow {
    DevazSkill skill;
    const char* field;
    const char* className;
    BaseSkill::Post post;  // the active skill's event; null for a passive one
};

class SkillTreeDevaz_0 : public BaseSkillTree {
public:
    static const std::array<DevazSkillRow, kDevazSkillCount>& Table();

    SkillTreeDevaz_0();

    // The skill of a field; null when the template did not author it.
    BaseSkill* Get(DevazSkill skill) const { return named_[static_cast<size_t>(skill)]; }
    // The skill's value when it acts (learned at a level the static values reach).
    std::optional<float> Value(DevazSkill skill) const;

    // Fields: "skills" (rows of "field", "id", "type"); an unknown field or type is logged and left out.
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "SkillTreeDevaz_0"; }

    static void RegisterComponents();

private:
    std::array<BaseSkill*, kDevazSkillCount> named_{};
};

}  // namespace game
