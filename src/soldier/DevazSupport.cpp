// The soldier's side of the survival support items: the full heal, the grenades, the bomb strike
// and the wave's booster, which holds until the wave is complete.
#include <string>

#include "engine/core/Log.h"
#include "foundation/EnumTraits.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "soldier/Devaz.h"
#include "soldier/DevazRun.h"

namespace game {

std::optional<ModifierData> Devaz::SupportBoosterModifier(BoosterType type) {
    switch (type) {
        case BoosterType::Damage:
            return ModifierData{StatsType::Damage, ModifierType::AddPercentBase, kSupportDamageShare};
        case BoosterType::Critical:
            return ModifierData{StatsType::CriticalRate, ModifierType::AddPercentBase, kSupportCriticalShare};
        case BoosterType::Speed:
            return ModifierData{StatsType::MoveSpeed, ModifierType::AddPercentBase, kSupportSpeedShare};
        default:
            return std::nullopt;
    }
}

void Devaz::OnUseSupportHP() {
    engine::Log::Info("Use support item HP");
    RestoreFullHp();
}

void Devaz::OnUseSupportGrenade(int quantity) {
    engine::Log::Info("Use support item grenades");
    if (quantity < 1) return;
    // A soldier who went out without grenades throws the kind the item gives.
    if (grenadeId < 0) grenadeId = StaticValue::GRENADE_ID_F1;
    if (numberOfGrenade <= 0) DevazRun::Current().ActiveButtonGrenade(true);
    numberOfGrenade += quantity;
    DevazRun::Current().UpdateGrenadeText(numberOfGrenade);
}

void Devaz::OnUseSupportBomb() {
    engine::Log::Info("Use support item bomb");
}

void Devaz::OnUseSupportBooster(BoosterType type) {
    std::string line = "Use support item booster ";
    line += EnumName(type);
    engine::Log::Info(line);
    GameData::Instance().survivalUsingBooster = type;
    DevazRun::Current().ActiveBoosters();
    // A booster already acting in this wave gives way to the new one rather than adding to it.
    for (const ModifierData& m : survivalBoosterModifiers) RemoveModifier(m);
    survivalBoosterModifiers.clear();
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    const std::optional<ModifierData> modifier = SupportBoosterModifier(type);
    if (DevazRun::Current().Mode() != GameMode::Survival || !modifier) {
        ReloadStats();
        return;
    }
    isDamageBuffed = type == BoosterType::Damage;
    isCriticalBuffed = type == BoosterType::Critical;
    isSpeedBuffed = type == BoosterType::Speed;
    survivalBoosterModifiers.push_back(*modifier);
    AddModifier(*modifier);
}

void Devaz::OnCompleteSurvivalWave() {
    for (const ModifierData& m : survivalBoosterModifiers) {
        RemoveModifier(m);
        if (m.stats == StatsType::Damage) isDamageBuffed = false;
        if (m.stats == StatsType::CriticalRate) isCriticalBuffed = false;
        if (m.stats == StatsType::MoveSpeed) isSpeedBuffed = false;
    }
    survivalBoosterModifiers.clear();
    ReloadStats();
    GameData::Instance().survivalUsingBooster = BoosterType::None;
    DevazRun::Current().ActiveBoosters();
}

}  // namespace game
