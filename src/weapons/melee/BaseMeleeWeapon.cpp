/*
 * Gives melee weapons their figures and their swing trail. Configure supplies the names, Awake
 * uses one to find the trail among the weapon's descendants, and InitEffect then hangs that trail
 * on a skeleton's bone. Init loads the stats once and copies them into the weapon.
 */
#include "weapons/melee/BaseMeleeWeapon.h"

#include <nlohmann/json.hpp>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "profile/static/StatsAssets.h"
#include "units/CombatServices.h"
#include "weapons/melee/WindBlade.h"

namespace game {

void BaseMeleeWeapon::Configure(const engine::Json& f) {
    BaseWeapon::Configure(f);
    windEffectName = engine::Read<std::string>(f, "windEffect", windEffectName);
    effectTextPrefab = engine::Read<std::string>(f, "effectTextPrefab", effectTextPrefab);
}

// Needs Configure to have run, since the search uses the configured name. It must also come before
// InitEffect, which moves the trail out of the weapon's own tree.
void BaseMeleeWeapon::Awake() {
    if (engine::GameObject* w = gameObject()->FindDescendant(windEffectName)) windEffect_ = w->GetComponent<WindBlade>();
}

void BaseMeleeWeapon::Init(int level_) {
    level = level_;
    if (!isLoadedScriptableObject) {
        // Marked before loading, so later calls reuse the first result even when the level differs
        // or nothing was loaded.
        isLoadedScriptableObject = true;
        LoadScriptableObject();
    }
    // Copied again on each call, which puts back the base figures if they were changed since.
    // Without stats the present values stay.
    if (baseStats) {
        damage = baseStats->Damage();
        attackTimePerSecond = baseStats->AttackTimePerSecond();
        criticalRate = baseStats->CriticalRate();
        criticalDamageBonus = baseStats->CriticalDamageBonus();
    }
}

void BaseMeleeWeapon::LoadScriptableObject() {
    baseStats = StatsAssets::Load<SO_MeleeWeaponStats>(StaticValue::FormatPath(StatsPathFormat(), level));
}

void BaseMeleeWeapon::InitEffect(engine::SkeletonAnimation* skeleton, const std::string& boneName) {
    if (windEffect_ == nullptr) return;
    engine::GameObject* w = windEffect_->gameObject();
    auto* follower = w->GetComponent<engine::BoneFollower>();
    // An existing follower is reused, so a repeated call rebinds the trail to the new bone instead
    // of adding a second follower.
    if (follower == nullptr) follower = w->AddComponent<engine::BoneFollower>();
    follower->followFlip = true;
    follower->SetBone(skeleton, boneName);
    // Off the weapon, so the trail moves with the bone rather than with the weapon's object.
    w->SetParent(skeleton ? skeleton->gameObject() : nullptr, true);
}

void BaseMeleeWeapon::ActiveEffect(bool isActive) {
    if (windEffect_ != nullptr) windEffect_->Active(isActive);
}

void BaseMeleeWeapon::SpawnEffectText(engine::Vector2 position, engine::GameObject* /*parent*/) {
    if (effectTextPrefab.empty()) return;
    CombatServices::Current().ShowText(effectTextPrefab, position, engine::Color{1, 0.9f, 0.3f, 1}, 0.8f);
}

}  // namespace game
