/*
 * Gives a preview melee weapon its settings, its level 1 stats and a wind trail that rides on a
 * soldier's bone. Awake finds the trail by the name Configure may have changed, so InitEffect and
 * ActiveEffect do nothing until Awake has run and found one.
 */
#include "weapons/preview/BaseMeleeWeaponPreview.h"

#include <nlohmann/json.hpp>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"
#include "profile/static/GameData.h"
#include "weapons/melee/WindBlade.h"

namespace game {

void BaseMeleeWeaponPreview::Configure(const engine::Json& f) {
    id = engine::Read<int>(f, "id", id);
    if (auto it = f.find("meleeType"); it != f.end() && it->is_string())
        if (auto t = ParseEnum<MeleeWeaponType>(it->get<std::string>())) type = *t;
    windEffectName = engine::Read<std::string>(f, "windEffect", windEffectName);
}

void BaseMeleeWeaponPreview::Awake() {
    const GameData& data = GameData::Instance();
    if (baseStats == nullptr && data.staticMeleeWeaponData) baseStats = data.staticMeleeWeaponData->GetBaseStats(id, 1);
    if (engine::GameObject* w = gameObject()->FindDescendant(windEffectName)) windEffect_ = w->GetComponent<WindBlade>();
}

// A rate of 2.5 swings a second gives 0.4 s. A missing asset or a rate of zero or less gives 1 s,
// which also keeps the division away from zero.
float BaseMeleeWeaponPreview::SwingPeriod() const {
    float rate = baseStats ? baseStats->AttackTimePerSecond() : 0;
    return rate > 0 ? 1.0f / rate : 1.0f;
}

void BaseMeleeWeaponPreview::InitEffect(engine::SkeletonAnimation* skeleton, const std::string& boneName) {
    if (windEffect_ == nullptr || skeleton == nullptr) return;
    engine::GameObject* w = windEffect_->gameObject();
    auto* follower = w->GetComponent<engine::BoneFollower>();
    // An existing follower is reused, so a repeated call rebinds the trail instead of stacking a
    // second follower on it.
    if (follower == nullptr) follower = w->AddComponent<engine::BoneFollower>();
    follower->followFlip = true;
    follower->SetBone(skeleton, boneName);
    w->SetParent(skeleton->gameObject(), true);
}

void BaseMeleeWeaponPreview::ActiveEffect(bool isActive) {
    if (windEffect_ != nullptr) windEffect_->Active(isActive);
}

}  // namespace game
