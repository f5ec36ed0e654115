/*
 * Runs the helicopter as a loop of two phases, flying to a destination and hovering to fire, both
 * driven from Attack on each frame. isMovingToDestination and the ready flag carry the phase.
 * Arrival clears the first and schedules ReadyToAttack, which sets the second and starts the hover
 * clock; when the hover time is up, Attack picks a new destination and reverses both. Between
 * arrival and ReadyToAttack neither flag is set, so the helicopter just hangs in place.
 */
#include "enemies/vehicles/EnemyHelicopter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "level/CameraFollow.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/HomingMissile.h"
#include "weapons/ProjectilePools.h"

namespace game {

void EnemyHelicopter::Configure(const engine::Json& f) {
    EnemyAircraft::Configure(f);
    bombPrefab = engine::Read<std::string>(f, "bombPrefab", bombPrefab);
    dustMuzzlePrefab = engine::Read<std::string>(f, "dustMuzzlePrefab", dustMuzzlePrefab);
    missileReleasePointName = engine::Read<std::string>(f, "missileReleasePoint", missileReleasePointName);
}

void EnemyHelicopter::LoadScriptableObject() { LoadStatsAs<SO_EnemyHelicopterStats>(); }

void EnemyHelicopter::Awake() {
    EnemyAircraft::Awake();
    releasePoint_ = gameObject()->FindDescendant(missileReleasePointName);
}

void EnemyHelicopter::Renew() {
    EnemyAircraft::Renew();
    indexMove = 0;
    indexRotate = -1;
    // One hover time is drawn for each life, between 5 and 7 seconds, and serves every stop until
    // the next Renew.
    timeIdle = engine::Random::Gameplay().Range(kMinIdle, kMaxIdle);
    isMovingToDestination = true;
    volleys = missilesFired = 0;
    lastTimeIdle = Now();
    SetTilt(0);
    EnableAudioMove(true);
}

void EnemyHelicopter::SetTilt(float degrees) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->transform().SetLocalRotation(degrees);
}

float EnemyHelicopter::Tilt() const {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    return sk ? sk->transform().localRotation() : 0;
}

// Without a camera the destination is its own position, so the next Attack takes the arrival
// branch and the cycle goes on instead of stalling.
void EnemyHelicopter::GetNextDestination() {
    if (CameraFollow* cam = CameraFollow::Current())
        SetDestinationMove(cam->GetNextDestination(indexMove));
    else
        SetDestinationMove(transform().position());
}

void EnemyHelicopter::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Attack();
}

// In flight it faces its destination, in hover its target; a hovering helicopter without a target
// keeps the flip it had.
void EnemyHelicopter::UpdateDirection() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    float x = transform().position().x;
    if (sk != nullptr) {
        if (isMovingToDestination)
            sk->SetFlipX(Destination().x < x);
        else if (BaseUnit* t = Target())
            sk->SetFlipX(t->transform().position().x < x);
    }
    UpdateTransformPoints();
}

void EnemyHelicopter::Attack() {
    // Without a live soldier it holds still in the air.
    if (State() == EnemyState::Attack && !HasLiveTarget()) return;
    if (isMovingToDestination) {
        engine::Vector2 p = transform().position();
        // Arrival is judged on x alone; the jump to the destination in the other branch closes
        // whatever distance is left, height included.
        if (std::fabs(Destination().x - p.x) > kArriveDistance) {
            engine::Vector2 to = Destination() - p;
            float step = stats.moveSpeed * engine::Time::deltaTime();
            float len = to.Magnitude();
            // The last step lands exactly on the destination and cannot overshoot. With the
            // destination (3, 4) away, len is 5, and a step of 0.1 moves it by (0.06, 0.08). len
            // cannot be zero here, since the x distance alone exceeds kArriveDistance.
            transform().SetPosition(len <= step ? Destination() : p + to * (step / len));
            transform().SetLocalZ(0);
        } else {
            transform().SetPosition(Destination());
            isMovingToDestination = false;
            EnableAudioMove(false);
            SetTilt(0);
            DelayAction([this] { ReadyToAttack(); }, kSettleTime);
        }
        return;
    }
    if (!IsReadyAttack()) return;
    // Leaving is tested before the cooldown, so when both are due it flies off without another
    // volley.
    if (Now() - lastTimeIdle > timeIdle) {
        GetNextDestination();
        SetTilt(IsFacingRight() ? -kTilt : kTilt);
        SetReadyAttack(false);
        isMovingToDestination = true;
        EnableAudioMove(true);
        PlayAnimationIdle();
    } else if (CooldownReady()) {
        MarkAttack();
        PlayAnimationShoot(1);
        if (!Settings().soundAttack.empty()) PlaySound(Settings().soundAttack);
        ReleaseMissile();
    }
}

void EnemyHelicopter::ReadyToAttack() {
    // The call comes delayed, so the helicopter may have died while settling.
    if (isDead) return;
    SetReadyAttack(true);
    lastTimeIdle = Now();
}

// indexRotate is not reset between volleys, so the fan continues where it stopped. From -1, a
// volley of two turns its missiles by -1 and 0, and the next volley by 1 and -1. If the pool gives
// no missile, the volley ends there without a muzzle flash, though it is already counted and the
// missiles launched before it fly on.
void EnemyHelicopter::ReleaseMissile() {
    const auto* s = StatsAs<SO_EnemyHelicopterStats>();
    if (s == nullptr) return;
    ++volleys;
    engine::Transform& from = releasePoint_ ? releasePoint_->transform() : AimPoint();
    BaseUnit* t = Target();
    for (int i = 0; i < s->NumberOfProjectilePerShot(); ++i) {
        auto* m = ProjectilePools::Current().Take<HomingMissile>(bombPrefab);
        if (m == nullptr) return;
        ++missilesFired;
        m->Active(MakeAttack(this, s->ProjectileDamage(), s->ProjectileDamageRadius()), from, s->ProjectileSpeed(),
                  EnemyServices::Current().GroupBullet());
        m->Rotate(indexRotate);
        m->SetTarget(t ? t->gameObject() : nullptr);
        indexRotate = indexRotate >= 1 ? -1 : indexRotate + 1;
    }
    ActiveMuzzle();
}

void EnemyHelicopter::ActiveMuzzle() {
    // The flash is made on first use as a child of the release point, so it moves along with it
    // and is reused for later volleys.
    if (dustMuzzle_ == nullptr && !dustMuzzlePrefab.empty() && releasePoint_ != nullptr) {
        dustMuzzle_ = engine::Templates::Instantiate(dustMuzzlePrefab, releasePoint_);
        if (dustMuzzle_ != nullptr) dustMuzzle_->transform().SetLocalPosition({0, 0});
    }
    if (dustMuzzle_ == nullptr) return;
    if (auto* m = dustMuzzle_->GetComponent<BaseMuzzle>())
        m->Active();
    else
        dustMuzzle_->SetActive(true);
}

}  // namespace game
