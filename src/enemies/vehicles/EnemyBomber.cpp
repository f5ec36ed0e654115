/*
 * Flies the bomber in a level line and turns its cooldown into bombs. FrameStep first retires an
 * aircraft that is past the far edge; otherwise Attack moves it and, when the cooldown is up,
 * starts the throw animation. The bomb leaves when that animation's completion arrives in
 * OnFlyingAnimationCompleted, or at once without a valid skeleton. isFromLeft decides heading,
 * flip and exit edge together, and since the flip is applied in Renew, it has to be set before
 * that call.
 */
#include "enemies/vehicles/EnemyBomber.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "units/CombatServices.h"
#include "weapons/BaseBullet.h"
#include "weapons/ProjectilePools.h"

namespace game {

void EnemyBomber::Configure(const engine::Json& f) {
    EnemyAircraft::Configure(f);
    bombPrefab = engine::Read<std::string>(f, "bombPrefab", bombPrefab);
    bombReleasePointName = engine::Read<std::string>(f, "bombReleasePoint", bombReleasePointName);
}

void EnemyBomber::LoadScriptableObject() { LoadStatsAs<SO_EnemyHasProjectileStats>(); }

void EnemyBomber::Awake() {
    EnemyAircraft::Awake();
    releasePoint_ = gameObject()->FindDescendant(bombReleasePointName);
}

void EnemyBomber::Renew() {
    EnemyAircraft::Renew();
    bombsDropped = 0;
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->SetFlipX(!isFromLeft);
    UpdateTransformPoints();
    EnableAudioMove(true);
}

void EnemyBomber::FrameStep() {
    TrackOutOfScreen();
    // TrackOutOfScreen may just have retired the aircraft, so the active check comes after it and
    // stops a last move or throw.
    if (isDead || !gameObject()->activeInHierarchy()) return;
    Attack();
}

void EnemyBomber::TrackOutOfScreen() {
    auto edges = CombatServices::Current().Edges();
    if (!edges) return;
    float x = transform().position().x;
    // Only the far edge counts, so a start outside the near edge is fine. With the right edge at
    // 10, a bomber from the left leaves once x passes 12.
    if ((isFromLeft && x - kScreenExit > edges->right) || (!isFromLeft && x + kScreenExit < edges->left)) Deactive();
}

void EnemyBomber::Attack() {
    float dx = stats.moveSpeed * engine::Time::deltaTime();
    engine::Vector2 p = transform().position();
    transform().SetPosition({isFromLeft ? p.x + dx : p.x - dx, p.y});
    if (CooldownReady()) {
        MarkAttack();
        PlayAnimationThrow();
    }
}

void EnemyBomber::PlayAnimationThrow() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) {
        ReleaseBomb();  // nothing to wait for
        return;
    }
    if (engine::TrackEntry* e = sk->state().SetAnimation(kTrackAction, Settings().throwGrenade, false)) {
        // At three times the speed, a throw of 0.9 seconds releases its bomb after 0.3.
        e->timeScale = kThrowTimeScale;
        e->attachmentThreshold = 1;
        e->mixDuration = 0;
    }
    if (engine::TrackEntry* e = sk->state().AddEmptyAnimation(kTrackAction, 0.5f, 0.1f)) e->attachmentThreshold = 1;
}

void EnemyBomber::OnFlyingAnimationCompleted(const std::string& animation) {
    if (animation != Settings().throwGrenade) return;
    if (!Settings().soundAttack.empty()) PlaySound(Settings().soundAttack);
    ReleaseBomb();
}

void EnemyBomber::ReleaseBomb() {
    const auto* s = StatsAs<SO_EnemyHasProjectileStats>();
    BaseBullet* b = ProjectilePools::Current().Take(bombPrefab);
    if (b == nullptr || s == nullptr) return;
    ++bombsDropped;
    engine::Transform& from = releasePoint_ ? releasePoint_->transform() : AimPoint();
    // The 0 stands where the helicopter passes its projectile speed: the bomb is given no launch
    // speed.
    b->Active(MakeAttack(this, s->ProjectileDamage(), s->ProjectileDamageRadius()), from, 0,
              EnemyServices::Current().GroupBullet());
}

}  // namespace game
