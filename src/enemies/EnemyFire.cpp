/*
 * Drives an enemy whose weapon is a continuous flame, steered by two sensor circles. Entering the
 * far circle lights the flame and may start the approach, and entering the near one halts him;
 * leaving either sets him moving again if he can move. The shoot loop plays on the action track
 * while he walks and on the body track while he stands. Attack itself deals no damage and only
 * closes the distance.
 */
#include "enemies/EnemyFire.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/EnemyFlame.h"
#include "enemies/EnemySensor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"

namespace game {

void EnemyFire::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    fireName = engine::Read<std::string>(f, "fire", fireName);
}

void EnemyFire::Awake() {
    // Found before the base Awake, so whatever that calls already sees the flame.
    if (engine::GameObject* g = gameObject()->FindDescendant(fireName)) fire = g->GetComponent<EnemyFlame>();
    BaseEnemy::Awake();
}

void EnemyFire::Start() {
    BaseEnemy::Start();
    RegisterListener<EventID::PlayerDie>(this, [this] {
        if (fire != nullptr) fire->Deactive();
    });
}

void EnemyFire::LoadScriptableObject() { LoadStatsAs<SO_EnemyFireStats>(); }

void EnemyFire::SetCloseRange() {
    // A random stopping distance keeps several of them from halting at the same range.
    UseCloseRange(engine::Random::Gameplay().Range(2.0f, 3.0f));
}

void EnemyFire::PlayAnimationShoot(int trackIndex) {
    PlayLoop(trackIndex, Settings().shoot);
}

void EnemyFire::Attack() {
    if (State() != EnemyState::Attack) return;
    if (!HasLiveTarget()) {
        CancelCombat();
        return;
    }
    GetCloseToTarget();
}

void EnemyFire::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    // Lighting a burning flame again would restart its damage timer.
    if (fire != nullptr && !fire->isActive) fire->Active();
    BaseUnit* t = Target();
    float nearRadius = nearSensor() ? nearSensor()->Radius() : 0;
    // He walks in only from beyond the near circle. With a radius of 2, a target 3 away starts the
    // approach and one 1.5 away is burnt from where he stands. A missing sensor counts as radius
    // 0.
    if (t && CanMove() &&
        engine::Vector2::Distance(t->transform().position(), BodyCenterPoint().position()) > nearRadius) {
        SetApproaching(true);
        PlayAnimationMoveFast();
        PlayAnimationShoot(kTrackAction);
    } else {
        PlayAnimationShoot(kTrackBody);
    }
}

void EnemyFire::OnUnitGetOutFarSensor(BaseUnit*) {
    if (fire != nullptr) fire->Deactive();
    if (!CanMove()) {
        CancelCombat();
        return;
    }
    // The flame is already out by now; the chase begins only when this delayed callback runs.
    ReshowSensorLater(farSensor(), [this] {
        SetApproaching(false);
        StartChasingTarget();
        EmptyTrack(kTrackAction);
    });
}

void EnemyFire::OnUnitGetInNearSensor(BaseUnit* unit) {
    if (CanMove()) {
        SetApproaching(false);
        PlayAnimationIdle();
        StopMoving();
        PlayAnimationShoot(kTrackBody);
        // The loop has moved to the body track, so the walking copy is cleared.
        EmptyTrack(kTrackAction);
    }
    AddNearbyVictim(unit);
}

void EnemyFire::OnUnitGetOutNearSensor(BaseUnit* unit) {
    if (CanMove())
        ReshowSensorLater(nearSensor(), [this] {
            PlayAnimationMoveFast();
            PlayAnimationShoot(kTrackAction);
            SetApproaching(true);
        });
    RemoveNearbyVictim(unit);
}

void EnemyFire::Deactive() {
    // Put out first, so its victims lose their slow before the base shuts him down.
    if (fire != nullptr) fire->Deactive();
    BaseEnemy::Deactive();
}

}  // namespace game
