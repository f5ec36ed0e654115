/*
 * Gives the shooter a second weapon and switches between the two by distance. The near circle
 * brings out the knife and leaving it brings back the gun, while the far circle sets the target
 * and ends combat. flagKnife marks a swing in progress: Attack sets it, the end of the melee
 * animation clears it, and until then neither weapon starts a new attack. The damage of a swing
 * lands on the animation's event, not when the swing starts.
 */
#include "enemies/EnemySniper.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/BaseGunEnemy.h"
#include "enemies/BaseMeleeWeaponEnemy.h"
#include "enemies/EnemySensor.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "weapons/melee/WindBlade.h"

namespace game {

void EnemySniper::Configure(const engine::Json& f) {
    EnemyShooter::Configure(f);
    if (auto it = f.find("knifePrefabs"); it != f.end()) knifePrefabs = it->get<std::vector<std::string>>();
    windEffectName = engine::Read<std::string>(f, "windEffect", windEffectName);
}

// The trail is hidden after the base Awake, so it starts invisible whatever the base did to the
// object.
void EnemySniper::Awake() {
    if (engine::GameObject* w = gameObject()->FindDescendant(windEffectName)) windEffect = w->GetComponent<WindBlade>();
    EnemyShooter::Awake();
    if (windEffect != nullptr) windEffect->gameObject()->SetActive(false);
}

void EnemySniper::InitWeapon() {
    EnemyShooter::InitWeapon();
    if (knifePrefabs.empty()) {
        engine::Log::Error("Knife prefabs length = 0");
        return;
    }
    // The index is picked from the number of guns so that gun and knife match by map, then clamped
    // to the knives there are: index 2 with two knives gives 1.
    int i = std::clamp(IndexByMap(static_cast<int>(gunPrefabs.size())), 0, static_cast<int>(knifePrefabs.size()) - 1);
    if (engine::GameObject* go = engine::Templates::Instantiate(knifePrefabs[static_cast<size_t>(i)], gameObject()))
        if ((knife = go->GetComponent<BaseMeleeWeaponEnemy>())) knife->Active(*this);
}

void EnemySniper::InitSortingOrder() {
    EnemyShooter::InitSortingOrder();
    if (knife != nullptr) SetOrder(knife->gameObject()->name(), sortingOrder);
}

// Shows one weapon and hides the other, then resets the aim, which belonged to the weapon put
// away.
void EnemySniper::SwitchWeapon(bool useGun) {
    isUsingGun = useGun;
    if (gun != nullptr) gun->gameObject()->SetActive(useGun);
    if (knife != nullptr) knife->gameObject()->SetActive(!useGun);
    ResetAim();
}

void EnemySniper::LoadScriptableObject() { LoadStatsAs<SO_EnemySniperStats>(); }

void EnemySniper::Renew() {
    EnemyShooter::Renew();
    flagKnife = false;
    // Far enough in the past that the first stab needs no wait: at time 5 the gap is 1005 seconds.
    lastTimeKnife = -1000;
    SwitchWeapon(true);
    if (auto* awp = dynamic_cast<GunEnemyAWP*>(gun)) awp->ActiveLaserAim(false);
}

void EnemySniper::SetCloseRange() {
    UseCloseRange(engine::Random::Gameplay().Range(0.9f, 1.25f));
}

// There is no patrol step. The laser is set after Attack, which may cancel combat, so it follows
// the target as that step left it.
void EnemySniper::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Attack();
    if (auto* awp = dynamic_cast<GunEnemyAWP*>(gun)) awp->ActiveLaserAim(Target() != nullptr);
}

void EnemySniper::TrackAimPoint() { TrackAimFreely(flagKnife); }

// With the gun out he shoots on cooldown alone, with no approach and no line of fire test. With
// the knife out a separate timer applies, so a recent shot does not delay a stab.
void EnemySniper::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    if (isUsingGun) {
        if (!flagKnife && CooldownReady()) {
            MarkAttack();
            PlayAnimationShoot(kTrackAction);
        }
        return;
    }
    const auto* s = StatsAs<SO_EnemySniperStats>();
    // Turns attacks per second into seconds between attacks: 2 gives 0.5. Missing stats or a rate
    // of zero give 1, which also avoids dividing by zero.
    float rate = s && s->KnifeAttackTimePerSecond() > 0 ? 1 / s->KnifeAttackTimePerSecond() : 1;
    if (!flagKnife && !IsApproaching() && Now() - lastTimeKnife > rate) {
        lastTimeKnife = Now();
        flagKnife = true;
        PlayOnce(kTrackAction, Settings().meleeAttack);
        if (windEffect != nullptr) windEffect->Active(true);
    }
}

void EnemySniper::HandleAnimationEvent(const std::string& eventName) {
    EnemyShooter::HandleAnimationEvent(eventName);
    // The base call may have handled the shoot event already; only the melee event strikes, and a
    // sniper killed in mid-swing does not.
    if (!isDead && eventName == Settings().eventMeleeAttack) StrikeNearbyVictims();
}

// Without this reset flagKnife would stay set and block both the knife and the gun.
void EnemySniper::HandleAnimationCompleted(const std::string& animation) {
    EnemyShooter::HandleAnimationCompleted(animation);
    if (!isDead && animation == Settings().meleeAttack) {
        flagKnife = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemySniper::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    SetApproaching(false);
}

void EnemySniper::OnUnitGetOutFarSensor(BaseUnit*) { CancelCombat(); }

// He stops and the soldier is listed as a victim before the knife comes out, so the first strike
// has someone to hit.
void EnemySniper::OnUnitGetInNearSensor(BaseUnit* unit) {
    SetApproaching(false);
    PlayAnimationIdle();
    StopMoving();
    AddNearbyVictim(unit);
    SwitchWeapon(false);
}

void EnemySniper::OnUnitGetOutNearSensor(BaseUnit*) {
    // The soldier stays listed: a strike already swinging still reaches him (he is checked for
    // life and registration when it lands).
    SwitchWeapon(true);
}

void EnemySniper::TakeDamage(AttackData& attackData) {
    // Remembering the state before the hit makes the event go out only for the blow that kills,
    // not for later hits on the body.
    bool wasDead = isDead;
    EnemyShooter::TakeDamage(attackData);
    if (!wasDead && isDead) {
        const auto& guns = GameData::Instance().staticGunData;
        // A negative weapon id is not looked up, and an id the table does not know gives null and
        // posts nothing.
        if (guns && attackData.weaponId >= 0)
            if (const auto* g = guns->GetData(attackData.weaponId); g && g->id == StaticValue::GUN_ID_AWP)
                PostEvent<EventID::KillEnemySniperByGunAWP>(this);
    }
}

}  // namespace game
