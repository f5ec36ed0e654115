// BaseEnemy, its senses and targets: taking and dropping a target, the chase, the two circles and the nearby victims.
#include "enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemyPools.h"
#include "enemies/EnemyRoster.h"
#include "enemies/EnemySensor.h"
#include "enemies/EnemyServices.h"
#include "enemies/ItemDropController.h"
#include "enemies/ItemDropRules.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "level/CameraFollow.h"
#include "level/MapData.h"
#include "units/CombatServices.h"
#include "units/DebuffRules.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"

namespace game {

// ---- combat ----

void BaseEnemy::SetTarget(BaseUnit* unit) {
    // The first target is kept: another unit is ignored until CancelCombat or StartChasingTarget
    // drops the current one.
    if (Target() != nullptr || unit == nullptr) return;
    life_.senses.target = engine::Handle<BaseUnit>(unit);
    SwitchState(EnemyState::Attack);
}

void BaseEnemy::CancelCombat() {
    life_.senses.target.Reset();
    SwitchState(EnemyState::Idle);
}

// Chases without a target: the unit runs kChaseDistance in the direction it faces, as a patrol.
// The target is dropped first because UpdateDirection prefers a target to a destination, and
// SetTarget would refuse a new one.
void BaseEnemy::StartChasingTarget() {
    life_.senses.target.Reset();
    engine::Vector2 p = transform().position();
    life_.motion.destinationMove = {IsFacingRight() ? p.x + kChaseDistance : p.x - kChaseDistance, p.y};
    life_.motion.isRunning = true;
    SwitchState(EnemyState::Patrol);
}

void BaseEnemy::SetCloseRange() {
    NearSensor* n = nearSensor();
    if (n == nullptr) return;
    // Rolled between 1.5 and the sensor's present radius, so units of one kind close in to
    // different distances.
    UseCloseRange(engine::Random::Gameplay().Range(1.5f, n->Radius()));
}

void BaseEnemy::UseCloseRange(float range) {
    // The range and the sensor radius are set together so that IsTargetInCloseRange and the near
    // sensor work with the same distance.
    life_.senses.closeUpRange = range;
    if (NearSensor* n = nearSensor()) n->SetRadius(range);
}

void BaseEnemy::DelayTargetPlayer() {
    DelayAction(
        [this] {
            // The player is looked up when the delay ends, not when it is scheduled, so a change
            // in between is picked up.
            SetTarget(EnemyServices::Current().Player());
            life_.senses.flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        },
        0.5f);
}

void BaseEnemy::ReleaseAttack() {
    if (!settings_.soundAttack.empty()) PlaySound(settings_.soundAttack);
}

// ---- sensing ----

void BaseEnemy::ActiveSensor(bool isActive) {
    if (FarSensor* f = farSensor()) f->Show(isActive);
    if (NearSensor* n = nearSensor()) n->Show(isActive);
}

void BaseEnemy::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    // Read back because SetTarget may have kept an earlier target; the distance below must be
    // measured to that one, not to the unit that just entered.
    BaseUnit* t = Target();
    if (t == nullptr) return;
    float nearRadius = nearSensor() ? nearSensor()->Radius() : 0;
    // Inside the near radius nothing is started here, since the near sensor handles that case.
    // With no near sensor the radius is 0, so a target at any distance above it is approached.
    if (engine::Vector2::Distance(t->transform().position(), BodyCenterPoint().position()) > nearRadius) {
        if (life_.placement.canMove) {
            life_.senses.flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        } else {
            PlayAnimationIdle();
        }
    }
}

void BaseEnemy::OnUnitGetOutFarSensor(BaseUnit* /*unit*/) {
    // A unit that cannot move gives up at once. A mobile one keeps its target and approach flag
    // until the sensor delay has run, then turns to the chase.
    if (!life_.placement.canMove) {
        CancelCombat();
        return;
    }
    ReshowSensorLater(farSensor(), [this] {
        life_.senses.flagGetCloseToTarget = false;
        StartChasingTarget();
    });
}

void BaseEnemy::OnUnitGetInNearSensor(BaseUnit* unit) {
    if (life_.placement.canMove) {
        // Clearing the flag ends GetCloseToTarget's work, so the unit is not pushed on after
        // StopMoving.
        life_.senses.flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
    }
    // Victims are recorded for standing units as well, so this stays outside the movement branch.
    AddNearbyVictim(unit);
}

void BaseEnemy::OnUnitGetOutNearSensor(BaseUnit* unit) {
    if (life_.placement.canMove) ResumeChaseAfterNearSensor();
    RemoveNearbyVictim(unit);
}

void BaseEnemy::ReshowSensorLater(EnemySensor* sensor, std::function<void()> then) {
    if (sensor != nullptr) sensor->Show(false);
    // The sensor is a part of the unit: it lives exactly as long as the delayed call can run.
    DelayAction(
        [sensor, then = std::move(then)] {
            // The sensor is shown again before the follow-up runs, so the follow-up works with it
            // switched on.
            if (sensor != nullptr) sensor->Show(true);
            if (then) then();
        },
        kSensorReshowDelay);
}

void BaseEnemy::ResumeChaseAfterNearSensor() {
    ReshowSensorLater(nearSensor(), [this] {
        life_.senses.flagGetCloseToTarget = true;
        // Set together with the run clip, because GetCloseToTarget starts that clip itself when it
        // finds flagMove false.
        life_.motion.flagMove = true;
        PlayAnimationMoveFast();
    });
}

void BaseEnemy::RemoveNearbyVictim(BaseUnit* unit) {
    // A unit that is not in the list is simply not found, so an unmatched exit does no harm to the
    // others.
    std::erase(life_.senses.nearbyVictims, engine::Handle<BaseUnit>(unit));
}

void BaseEnemy::AddNearbyVictim(BaseUnit* unit) {
    engine::Handle<BaseUnit> h(unit);
    // One entry per unit, however often it enters; a duplicate would be struck twice by
    // StrikeNearbyVictims.
    if (std::find(life_.senses.nearbyVictims.begin(), life_.senses.nearbyVictims.end(), h) ==
        life_.senses.nearbyVictims.end())
        life_.senses.nearbyVictims.push_back(h);
}

std::vector<BaseUnit*> BaseEnemy::LiveNearbyVictims() const {
    std::vector<BaseUnit*> out;
    UnitRegistry* reg = UnitRegistry::Current();
    for (const auto& h : life_.senses.nearbyVictims) {
        // Handles are resolved at the moment of use, so a unit that has gone yields null and is
        // skipped. The stored list itself is not trimmed here.
        BaseUnit* u = h.Get();
        if (u == nullptr || u->isDead) continue;
        // Only units the run still knows: a victim that left play cannot be struck.
        if (reg != nullptr && reg->GetUnit(u->gameObject()) != u) continue;
        out.push_back(u);
    }
    return out;
}

void BaseEnemy::StrikeNearbyVictims() {
    AttackRecord record = GetCurentAttackData();
    // The loop runs over a separate list, so a hit that makes a unit leave nearbyVictims does not
    // disturb the iteration.
    for (BaseUnit* u : LiveNearbyVictims()) u->TakeDamage(*record);
}

}  // namespace game
