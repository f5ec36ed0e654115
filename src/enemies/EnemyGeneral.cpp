/*
 * Shoots on cooldown and turns to a grenade when a timer runs out, which new targets and his own
 * hits restart. Attack raises flagThrow and starts the throw, the animation's event releases the
 * grenade, and its end lowers the flag; until then Attack does nothing.
 */
#include "enemies/EnemyGeneral.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "units/AttackData.h"

namespace game {

void EnemyGeneral::Configure(const engine::Json& f) {
    EnemyThrower::Configure(f);
    timeSwitchGrenade = engine::ReadAmount(f, "timeSwitchGrenade", timeSwitchGrenade);
}

void EnemyGeneral::Awake() {
    EnemyThrower::Awake();
    RegisterListener<EventID::EnemyShootHitPlayer>(this, [this](const AttackData& a) {
        // The event can come from another shooter's bullet, so only his own restarts the timer.
        if (a.Attacker() == this) OnShootHitPlayer();
    });
}

void EnemyGeneral::SetTarget(BaseUnit* unit) {
    EnemyThrower::SetTarget(unit);
    // A new target gets a full interval of bullets before the first grenade.
    timeCheckThrowGrenade = Now();
}

void EnemyGeneral::TrackAimPoint() { TrackAimFreely(flagThrow); }

void EnemyGeneral::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget() || flagThrow) return;
    GetCloseToTarget();
    // With the default of 3, a last hit at second 20 allows a throw after second 23.
    if (Now() - timeCheckThrowGrenade > timeSwitchGrenade) {
        timeCheckThrowGrenade = Now();
        flagThrow = true;
        // Fixed now, so the grenade goes where the target stood when the throw began.
        destinationThrow = Target()->transform().position();
        PlayAnimationThrow();
    } else if (CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyGeneral::HandleAnimationEvent(const std::string& eventName) {
    EnemyThrower::HandleAnimationEvent(eventName);
    if (!isDead && eventName == Settings().eventThrowGrenade) ThrowGrenade(ThrowStartPosition(), destinationThrow);
}

void EnemyGeneral::HandleAnimationCompleted(const std::string& animation) {
    EnemyThrower::HandleAnimationCompleted(animation);
    if (!isDead && animation == Settings().throwGrenade) {
        flagThrow = false;
        EmptyTrack(kTrackAction);
    }
}

}  // namespace game
