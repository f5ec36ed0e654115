/*
 * Runs one shooter in two phases told apart by isParachuting. Renew starts the descent with a
 * kinematic body, CheckGround lowers it by script until a line down meets the ground, and landing
 * hands the body back to physics. Shooting, aiming, cancelling and the sensor callbacks all look
 * at the flag, so in the air there is no chase and no patrol.
 */
#include "enemies/EnemyParachutist.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemySensor.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void EnemyParachutist::Configure(const engine::Json& f) {
    EnemyShooter::Configure(f);
    groundUnderCheckPointName = engine::Read<std::string>(f, "groundUnderCheckPoint", groundUnderCheckPointName);
    parachute = engine::Read<std::string>(f, "parachute", parachute);
}

void EnemyParachutist::Renew() {
    EnemyShooter::Renew();
    if (engine::Rigidbody2D* rb = Rigid()) {
        // Kinematic and at rest, so that neither gravity nor speed left from an earlier life adds
        // to the scripted descent.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
    }
    PlayAnimationParachute();
    isParachuting = true;
}

void EnemyParachutist::PlayAnimationParachute() { PlayLoop(kTrackBody, parachute); }

void EnemyParachutist::CheckGround() {
    engine::GameObject* under = gameObject()->FindDescendant(groundUnderCheckPointName);
    engine::Vector2 p = transform().position();
    // Without the check point object the line reaches 0.1 below his position.
    engine::Vector2 to = under ? under->transform().position() : p + engine::Vector2{0, -0.1f};
    // Tested before the move, so in the frame he lands he is not pushed further down.
    if (engine::Physics2D::Linecast(p, to, Settings().layerMaskCheckObstacle)) {
        isParachuting = false;
        if (engine::Rigidbody2D* rb = Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        PlayOnce(kTrackBody, Settings().idle);
        UpdateDirection();
        ResetAim();
        return;
    }
    // Scaled by the frame time: a frame of 0.02 s lowers him by 0.02. Only y changes, so he comes
    // straight down.
    transform().SetPosition({p.x, p.y - engine::Time::deltaTime() * kDescentSpeed});
}

void EnemyParachutist::FrameStep() {
    if (isDead) return;
    if (isParachuting) CheckGround();
    UpdateDirection();
    TrackAimPoint();
    // The flag is read again because CheckGround may just have cleared it; Idle and Patrol then
    // run in the landing frame itself.
    if (!isParachuting) {
        Idle();
        Patrol();
    }
    Attack();
}

void EnemyParachutist::TrackAimPoint() { TrackAimFreely(false); }

engine::Vector2 EnemyParachutist::AimBonePoint(const BaseUnit& t) const {
    // In the air he aims at the soldier; on foot the bone keeps to his own aim point.
    return isParachuting ? t.BodyCenterPoint().position() : AimPoint().position();
}

void EnemyParachutist::Attack() {
    if (State() != EnemyState::Attack || !CheckTarget()) return;
    if (!isParachuting) GetCloseToTarget();
    // The cooldown alone decides: he also fires while still closing in.
    if (CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyParachutist::PlayAnimationShoot(int trackIndex) {
    if (!isParachuting) {
        EnemyShooter::PlayAnimationShoot(trackIndex);
        return;
    }
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    // In the air trackIndex is not used. The empty animation queued behind the shot releases the
    // action track, so the parachute loop on the body track shows again.
    sk->state().SetAnimation(kTrackAction, Settings().shoot, false);
    if (engine::TrackEntry* e = sk->state().AddEmptyAnimation(kTrackAction, 0.5f, 0.1f)) e->attachmentThreshold = 1;
}

void EnemyParachutist::CancelCombat() {
    ForgetTarget();
    // In the air the state is not switched to Idle; he only goes back to the parachute loop.
    if (isParachuting)
        PlayAnimationParachute();
    else
        SwitchState(EnemyState::Idle);
}

void EnemyParachutist::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    // The target is already set here, so in the air he has someone to shoot at without starting a
    // run.
    if (isParachuting || !CanMove()) return;
    // With a near radius of 3, a target 5 away starts the run and one 2 away does not. Without a
    // near sensor the radius is 0, so practically every distance starts it.
    float nearRadius = nearSensor() ? nearSensor()->Radius() : 0;
    if (BaseUnit* t = Target();
        t && engine::Vector2::Distance(t->transform().position(), BodyCenterPoint().position()) > nearRadius) {
        SetApproaching(true);
        PlayAnimationMoveFast();
    }
}

void EnemyParachutist::OnUnitGetOutFarSensor(BaseUnit* unit) {
    if (isParachuting)
        CancelCombat();
    else
        EnemyShooter::OnUnitGetOutFarSensor(unit);
}

void EnemyParachutist::OnUnitGetInNearSensor(BaseUnit*) {
    if (isParachuting || !CanMove()) return;
    SetApproaching(false);
    PlayAnimationIdle();
    StopMoving();
}

void EnemyParachutist::OnUnitGetOutNearSensor(BaseUnit*) {
    if (isParachuting || !CanMove()) return;
    ResumeChaseAfterNearSensor();
}

void EnemyParachutist::StartDie() {
    EnemyShooter::StartDie();
    // Once he is dead FrameStep no longer lowers him, and a kinematic body would hang where it was
    // hit.
    if (engine::Rigidbody2D* rb = Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace game
