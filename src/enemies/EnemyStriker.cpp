/*
 * Runs a melee enemy that walks up to its target and swings a knife. Attack starts the swing and
 * sets flagKnife, the animation's event deals the damage, and the end of the animation clears the
 * flag so that the next swing can start. The knife is built before the sorting order is set, since
 * that step reaches its drawables through it.
 */
#include "enemies/EnemyStriker.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseMeleeWeaponEnemy.h"
#include "enemies/EnemySensor.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawableComponent.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "weapons/melee/WindBlade.h"

namespace game {

void EnemyStriker::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    if (auto it = f.find("knifePrefabs"); it != f.end()) knifePrefabs = it->get<std::vector<std::string>>();
    windEffectName = engine::Read<std::string>(f, "windEffect", windEffectName);
}

void EnemyStriker::Awake() {
    if (engine::GameObject* w = gameObject()->FindDescendant(windEffectName)) windEffect = w->GetComponent<WindBlade>();
    BaseEnemy::Awake();
    if (windEffect != nullptr) windEffect->gameObject()->SetActive(false);
}

// An index outside the list falls back to the last knife: with three knives, both 5 and -1 give 2.
// The result is null when the list is empty, the template fails or it has no melee weapon.
BaseMeleeWeaponEnemy* EnemyStriker::CreateKnife(int index, const char* emptyMessage) {
    if (knifePrefabs.empty()) {
        engine::Log::Error(emptyMessage);
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(knifePrefabs.size())) index = static_cast<int>(knifePrefabs.size()) - 1;
    engine::GameObject* go = engine::Templates::Instantiate(knifePrefabs[static_cast<size_t>(index)], gameObject());
    if (go == nullptr) return nullptr;
    auto* k = go->GetComponent<BaseMeleeWeaponEnemy>();
    if (k != nullptr) k->Active(*this);
    return k;
}

void EnemyStriker::InitWeapon() {
    knife = CreateKnife(IndexByMap(static_cast<int>(knifePrefabs.size())), "Gun prefabs length = 0");
}

// The body goes one step behind the knife: a draw of 300 puts the body at 299 and the knife at
// 300.
void EnemyStriker::InitSortingOrder() {
    int r = engine::Random::Cosmetic().Range(200, 700);
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->sortingOrder = r - 1;
    if (knife != nullptr) {
        std::vector<engine::DrawableComponent*> d;
        knife->gameObject()->GetComponentsInChildren(d, true);
        for (auto* x : d) x->sortingOrder = r;
    }
}

// Each call draws a distance between the two limits, so strikers do not all stop at the same spot.
void EnemyStriker::SetCloseRange() {
    UseCloseRange(engine::Random::Gameplay().Range(minCloseRange, maxCloseRange));
}

void EnemyStriker::Attack() {
    if (State() != EnemyState::Attack) return;
    if (!HasLiveTarget()) {
        CancelCombat();
        return;
    }
    // A swing in progress stops everything below, the approach included, so he does not start
    // walking in mid-strike.
    if (flagKnife) return;
    GetCloseToTarget();
    // Still on the way: the cooldown is not spent until he is in reach.
    if (IsApproaching()) return;
    if (CooldownReady()) {
        MarkAttack();
        flagKnife = true;
        PlayAnimationMeleeAttack();
        if (windEffect != nullptr) windEffect->Active(true);
    }
}

// Damage is dealt at this moment of the animation, so a soldier who has left the near circle's
// victim list by then is not struck. Other events are ignored, and so are those of a dead striker.
void EnemyStriker::HandleAnimationEvent(const std::string& eventName) {
    if (isDead || eventName != Settings().eventMeleeAttack) return;
    if (!Settings().soundAttack.empty()) PlaySound(Settings().soundAttack);
    StrikeNearbyVictims();
}

void EnemyStriker::HandleAnimationCompleted(const std::string& animation) {
    BaseEnemy::HandleAnimationCompleted(animation);
    // Only the melee animation frees the flag and the action track; another animation ending must
    // not allow a second swing.
    if (!isDead && animation == Settings().meleeAttack) {
        flagKnife = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemyStriker::Renew() {
    BaseEnemy::Renew();
    // A unit reused after being stopped in mid-swing would otherwise keep the flag and never
    // attack again.
    flagKnife = false;
    SetMovement(CanMove(), true);
}

void EnemyStriker::Active(const EnemySpawnData& spawnData) {
    BaseEnemy::Active(spawnData);
    // Comes after the base activation so that this movement setting is the one that stays.
    SetMovement(true, true);
}

}  // namespace game
