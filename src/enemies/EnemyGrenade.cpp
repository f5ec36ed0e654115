/*
 * Alternates between grenades and a gun, changing over after a set number of finished animations.
 * SwitchWeapon begins a round by resetting the counters, showing the right weapon and scheduling
 * readiness. Attack then starts single throws or shots, and HandleAnimationCompleted counts them;
 * the last one withdraws readiness and schedules the opposite switch. Renew always begins with
 * grenades.
 */
#include "enemies/EnemyGrenade.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseGunEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawableComponent.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void EnemyGrenade::Configure(const engine::Json& f) {
    EnemyThrower::Configure(f);
    grenadeName = engine::Read<std::string>(f, "grenade", grenadeName);
    idleGun = engine::Read<std::string>(f, "idleGun", idleGun);
    idleNade = engine::Read<std::string>(f, "idleNade", idleNade);
}

void EnemyGrenade::Awake() {
    handGrenade_ = gameObject()->FindDescendant(grenadeName);
    EnemyThrower::Awake();
}

void EnemyGrenade::InitSortingOrder() {
    EnemyThrower::InitSortingOrder();
    // Drawn one step above his own sorting order.
    if (handGrenade_ != nullptr) SetOrder(handGrenade_->name(), sortingOrder + 1);
}

void EnemyGrenade::SwitchWeapon(bool useGun) {
    isUsingGun = useGun;
    if (gun != nullptr) gun->gameObject()->SetActive(useGun);
    if (handGrenade_ != nullptr) handGrenade_->SetActive(!useGun);
    // Both counters restart because the end of a round is found by an exact match.
    bulletShot = grenadeThrew = 0;
    flagThrow = false;
    ActiveAim(useGun);
    // A readiness call left from the previous mode must not cut short the new delay.
    CancelInvoke(kInvokeReadyToAttack);
    // While the pool still holds him (renewal) the call waits for his activation.
    if (gameObject()->activeInHierarchy())
        Invoke(kInvokeReadyToAttack, kReadyAfterSwitch, [this] { ReadyToAttack(); });
}

void EnemyGrenade::Renew() {
    EnemyThrower::Renew();
    // A time far in the past keeps the throw interval from holding back his first grenade.
    lastTimeThrowGrenade = -1000;
    SwitchWeapon(false);
}

void EnemyGrenade::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

void EnemyGrenade::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    // Runs before the readiness test, so he keeps closing in between shots and during a throw.
    GetCloseToTarget();
    if (!IsReadyAttack() || flagThrow) return;
    if (isUsingGun) {
        if (CooldownReady()) {
            MarkAttack();
            PlayAnimationShoot(kTrackWeapon);
        }
    } else if (Now() - lastTimeThrowGrenade > kThrowInterval) {
        lastTimeThrowGrenade = Now();
        // Blocks another throw until this animation completes; the destination is fixed here and
        // used later by the animation event.
        flagThrow = true;
        destinationThrow = Target()->transform().position();
        PlayAnimationThrow();
    }
}

void EnemyGrenade::HandleAnimationEvent(const std::string& eventName) {
    EnemyThrower::HandleAnimationEvent(eventName);
    if (!isDead && eventName == Settings().eventThrowGrenade) ThrowGrenade(ThrowStartPosition(), destinationThrow);
}

void EnemyGrenade::HandleAnimationCompleted(const std::string& animation) {
    // The base arms readiness after the aim pose; the grenadier does that below, per mode.
    if (isDead || animation != Settings().aim) EnemyThrower::HandleAnimationCompleted(animation);
    if (isDead) return;
    if (animation == Settings().shoot) {
        // Equality, not at least, schedules the switch just once even if another shot finishes
        // during the pause.
        if (++bulletShot == kShotsPerRound) {
            SetReadyAttack(false);
            DelayAction([this] { SwitchWeapon(false); }, kSwitchPause);
        }
    } else if (animation == Settings().throwGrenade) {
        // Lowered after each throw, so the next one in the round can start once the interval has
        // passed.
        flagThrow = false;
        if (++grenadeThrew == kThrowsPerRound) {
            SetReadyAttack(false);
            DelayAction([this] { SwitchWeapon(true); }, kSwitchPause);
        }
        EmptyTrack(kTrackWeapon);
    } else if (animation == Settings().aim) {
        Invoke(kInvokeReadyToAttack, kReadyAfterAim, [this] { ReadyToAttack(); });
    }
}

// The requested track is ignored: his shots play on the weapon track, apart from the aim pose on
// the action track.
void EnemyGrenade::PlayAnimationShoot(int) {
    PlayOnce(kTrackWeapon, Settings().shoot);
}
void EnemyGrenade::PlayAnimationThrow() {
    PlayOnce(kTrackWeapon, Settings().throwGrenade);
}

void EnemyGrenade::PlayAnimationIdle() {
    const std::string& name = isUsingGun ? idleGun : idleNade;
    // Starting the loop again while it plays would throw it back to its first frame.
    if (!IsPlaying(kTrackBody, name)) PlayLoop(kTrackBody, name);
}

void EnemyGrenade::ActiveAim(bool isActive) {
    if (isActive) {
        // Played once, not looped, because its completion is what schedules readiness.
        if (!IsPlaying(kTrackAction, Settings().aim)) PlayOnce(kTrackAction, Settings().aim);
    } else {
        EmptyTrack(kTrackAction);
    }
}

}  // namespace game
