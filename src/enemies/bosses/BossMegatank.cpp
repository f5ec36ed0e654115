/*
 * Drives the boss through a cycle of cannon, plasma gun and ramming run. After the entrance it
 * fires one rocket, and the rocket's hit or miss event picks what follows: plasma after a hit or a
 * near miss, a ram after a distant one. Plasma leads back to the cannon, and a ram leads to
 * another ram or to plasma. The Active methods schedule a phase through SchedulePhase, Attack
 * carries out the cannon and plasma phases frame by frame, and the ram runs on animation and tween
 * callbacks.
 */
#include "enemies/bosses/BossMegatank.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "enemies/bosses/BossMegatankColliderWheel.h"
#include "enemies/bosses/RocketBossMegatank.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/ProjectilePools.h"

namespace game {

void BossMegatank::Configure(const engine::Json& f) {
    BaseBoss::Configure(f);
    using engine::Read;
    bulletPlasmaPrefab = Read<std::string>(f, "bulletPlasmaPrefab", bulletPlasmaPrefab);
    rocketPrefab = Read<std::string>(f, "rocketPrefab", rocketPrefab);
    muzzlePlasmaPrefab = Read<std::string>(f, "muzzlePlasmaPrefab", muzzlePlasmaPrefab);
    dustMuzzlePrefab = Read<std::string>(f, "dustMuzzlePrefab", dustMuzzlePrefab);
    cannonFireDirection = engine::ReadVector2(f, "cannonFireDirection", cannonFireDirection);
    cannonShoot = Read<std::string>(f, "cannonShoot", cannonShoot);
    gunShoot = Read<std::string>(f, "gunShoot", gunShoot);
    preGore = Read<std::string>(f, "preGore", preGore);
    gore1 = Read<std::string>(f, "gore1", gore1);
    gore2 = Read<std::string>(f, "gore2", gore2);
    soundPregore = Read<std::string>(f, "soundPregore", soundPregore);
    soundGore = Read<std::string>(f, "soundGore", soundGore);
    soundPlasma = Read<std::string>(f, "soundPlasma", soundPlasma);
    soundCannon = Read<std::string>(f, "soundCannon", soundCannon);
}

void BossMegatank::Awake() {
    BaseBoss::Awake();
    engine::GameObject* go = gameObject();
    aimPlasma_ = go->FindDescendant(aimPlasmaName);
    firePointPlasma_ = go->FindDescendant(firePointPlasmaName);
    muzzlePointPlasma_ = go->FindDescendant(muzzlePointPlasmaName);
    firePointCannon_ = go->FindDescendant(firePointCannonName);
    muzzlePointCannon_ = go->FindDescendant(muzzlePointCannonName);
    wheel_ = go->GetComponentInChildren<BossMegatankColliderWheel>(true);
    // After a shot both attack flags are clear and the boss waits, so one of these two events has
    // to arrive for the cycle to go on.
    RegisterListener<EventID::RocketMegatankHitPlayer>(this, [this] {
        if (!isDead) ActivePlasma();
    });
    RegisterListener<EventID::RocketMegatankMissPlayer>(this, [this] { OnCannonMissPlayer(); });
}

void BossMegatank::LoadScriptableObject() { LoadStatsAs<SO_BossMegatankStats>(); }

const SO_BossMegatankStats* BossMegatank::Stats() const { return StatsAs<SO_BossMegatankStats>(); }

void BossMegatank::Renew() {
    BaseBoss::Renew();
    isMovingToBase = true;
    // The flag has no effect yet: BaseBoss::Renew has cleared the ready state, and Attack waits
    // until ActiveCannon's delay has passed after the entrance.
    flagCannon = true;
    flagPlasma = false;
    countGunPlasma = 0;
    countGoreTime = 0;
    cannonShots = plasmaShots = goreCount = 0;
    // The wheel collider belongs to the ram alone. A boss renewed in the middle of one would
    // otherwise start with it switched on.
    if (wheel_ != nullptr) wheel_->gameObject()->SetActive(false);
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->state().ClearTracks();
}

void BossMegatank::BossStep() {
    // Does its work on the first step after Renew and returns at once afterwards.
    MoveToBase();
    if (IsReadyAttack()) Attack();
}

void BossMegatank::MoveToBase() {
    if (!isMovingToBase) return;
    // Must come before the flag is cleared: while it is set the boss faces its base position,
    // afterwards its target.
    UpdateDirection();
    isMovingToBase = false;
    PlayAnimationMove();
    engine::Tweens::Move(gameObject(), BasePosition(), kEntranceTime)
        .OnStart(WhileAlive([] { Shake(0.3f, kEntranceTime); }))
        .OnComplete(WhileAlive([this] {
            PostEvent<EventID::FinalBossStart>(this);
            PlayAnimationIdle();
            StopMoving();
            // The first attack is scheduled on arrival, so the boss does not fire during the
            // entrance.
            ActiveCannon();
        }));
}

// Flips the skeleton when the point to face lies at a smaller x: a boss at 5 with its target at 2
// is flipped, and at equal x it is not. Without a target the facing stays as it was. The transform
// points are updated last so that they follow the new facing.
void BossMegatank::UpdateDirection() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    float x = transform().position().x;
    if (sk != nullptr) {
        if (isMovingToBase)
            sk->SetFlipX(BasePosition().x < x);
        else if (BaseUnit* t = Target())
            sk->SetFlipX(t->transform().position().x < x);
    }
    UpdateTransformPoints();
}

void BossMegatank::ActiveCannon() {
    DebugLog("Active cannon");
    ResetAim();
    // The flags change when the delay ends, not now. Until then the cleared ready state keeps
    // BossStep from calling Attack.
    SchedulePhase([this] {
        flagCannon = true;
        flagPlasma = false;
        countGunPlasma = 0;
    });
}

void BossMegatank::ActivePlasma() {
    DebugLog("Active plasma");
    ResetAim();
    SchedulePhase([this] {
        flagCannon = false;
        flagPlasma = true;
        countGunPlasma = 0;
    });
}

void BossMegatank::ActiveGore() {
    DebugLog("Active gore");
    ResetAim();
    SchedulePhase([this] {
        // With both flags clear Attack does nothing, although the boss is ready. The ram starts
        // when the preGore animation completes and OnBossAnimationCompleted calls Gore.
        flagCannon = false;
        flagPlasma = false;
        PlayOnce(kTrackBody, preGore);
        PlayLoop(kTrackAction, gore2);
        UpdateDirection();
        if (!soundPregore.empty()) PlaySound(soundPregore);
    });
}

void BossMegatank::OnCannonMissPlayer() {
    if (isDead) return;
    BaseUnit* t = Target();
    // Only the horizontal distance counts. A missing target gives 0, which leads to plasma as long
    // as kGoreRange is not negative.
    float dx = t ? std::fabs(t->transform().position().x - transform().position().x) : 0;
    if (dx > kGoreRange)
        ActiveGore();
    else
        ActivePlasma();
}

// Seconds between plasma shots. In rage, which here includes exactly half health, the stat is a
// rate and is inverted: 4 gives 0.25 seconds. A rate of zero or missing stats fall back to the
// normal interval, which also avoids dividing by zero.
float BossMegatank::PlasmaInterval() const {
    if (IsNormalAboveHalf()) return stats.AttackRate();
    const SO_BossMegatankStats* s = Stats();
    float rate = s ? s->_rageAttackTimeSecond : 0;
    return rate > 0 ? 1.0f / rate : stats.AttackRate();
}

// Like the rocket, ram and speed values below, this is read when needed, so a boss that drops to
// half health changes to its rage numbers in the middle of a phase. Missing stats give 0.
float BossMegatank::PlasmaDamage() const {
    const SO_BossMegatankStats* s = Stats();
    if (s == nullptr) return 0;
    return IsNormalAboveHalf() ? s->_damage : s->_rageGunDamage;
}

float BossMegatank::RocketDamage() const {
    const SO_BossMegatankStats* s = Stats();
    if (s == nullptr) return 0;
    return IsNormalAboveHalf() ? s->_rocketDamage : s->_rageRocketDamage;
}

float BossMegatank::GoreDamage() const {
    const SO_BossMegatankStats* s = Stats();
    if (s == nullptr) return 0;
    return IsNormalAboveHalf() ? s->_goreDamage : s->_rageGoreDamage;
}

float BossMegatank::PlasmaSpeed() const {
    const SO_BossMegatankStats* s = Stats();
    if (s == nullptr) return 0;
    return IsNormalAboveHalf() ? s->_bulletSpeed : s->_rageBulletSpeed;
}

void BossMegatank::Attack() {
    if (flagCannon) {
        UpdateDirection();
        // Attack runs on each frame while the boss is ready, so the flag is cleared at once to
        // start the animation a single time. The rocket leaves when that animation completes.
        flagCannon = false;
        PlayOnce(kTrackAction, cannonShoot);
        return;
    }
    if (!flagPlasma) return;
    UpdateDirection();
    BaseUnit* t = Target();
    // Follows the target on every plasma frame; ShootPlasma turns the gun toward this point. With
    // no target the last aim stays.
    if (aimPlasma_ != nullptr && t != nullptr) aimPlasma_->transform().SetPosition(t->BodyCenterPoint().position());
    const SO_BossMegatankStats* s = Stats();
    float duration = s ? s->_plasmaDuration : 0;
    if (countGunPlasma < duration) {
        // Adds up seconds, not shots: with a duration of 2 and frames of 0.02 seconds, the phase
        // lasts about 100 frames and then hands over to the cannon.
        countGunPlasma += engine::Time::deltaTime();
        if (SinceLastAttack() > PlasmaInterval()) {
            MarkAttack();
            if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) {
                // No blending in, so the shot pose appears at once even when shots follow closely.
                // The empty animation queued next fades the track out over 0.2 seconds.
                if (engine::TrackEntry* e = sk->state().SetAnimation(kTrackAction, gunShoot, false)) e->mixDuration = 0;
                sk->state().AddEmptyAnimation(kTrackAction, 0.2f, 0);
            }
            ShootPlasma();
        }
    } else {
        flagPlasma = false;
        ActiveCannon();
    }
}

// Shows a muzzle effect, building it on first use and keeping it in the caller's pointer for later
// shots. It is placed at the point once and shares the point's parent, so it moves with that
// parent. Without a prefab or a point nothing is built and the result is null.
engine::GameObject* BossMegatank::Spawn(engine::GameObject*& instance, const std::string& prefab,
                                        engine::GameObject* point) {
    if (instance == nullptr && !prefab.empty() && point != nullptr) {
        instance = engine::Templates::Instantiate(prefab, point->parent());
        if (instance != nullptr) {
            instance->transform().SetPosition(point->transform().position());
            instance->transform().SetRotation(point->transform().rotation());
        }
    }
    if (instance != nullptr) {
        if (auto* m = instance->GetComponent<BaseMuzzle>())
            m->Active();
        else
            instance->SetActive(true);
    }
    return instance;
}

void BossMegatank::ShootPlasma() {
    BaseBullet* b = ProjectilePools::Current().Take(bulletPlasmaPrefab);
    if (b == nullptr) return;
    ++plasmaShots;
    engine::Transform& from = firePointPlasma_ ? firePointPlasma_->transform() : AimPoint();
    // The gun turns toward the aim target before each shot.
    if (aimPlasma_ != nullptr) {
        engine::Vector2 d = aimPlasma_->transform().position() - from.position();
        // An aim point closer than about 0.001 units gives no usable direction, so the gun keeps
        // its rotation. Otherwise an offset of (-1, 1) turns it to 135 degrees.
        if (d.SqrMagnitude() > 1e-6f) from.SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
    }
    b->Active(MakeAttack(this, PlasmaDamage()), from, PlasmaSpeed(), EnemyServices::Current().GroupBullet());
    Spawn(muzzlePlasma_, muzzlePlasmaPrefab, muzzlePointPlasma_);
    if (!soundPlasma.empty()) PlaySound(soundPlasma);
}

void BossMegatank::ShootCannon() {
    BaseUnit* t = Target();
    auto* rocket = ProjectilePools::Current().Take<RocketBossMegatank>(rocketPrefab);
    if (rocket == nullptr || t == nullptr) {
        // Without a rocket or a target the cycle would stall: go on with the plasma gun.
        ActivePlasma();
        return;
    }
    ++cannonShots;
    const SO_BossMegatankStats* s = Stats();
    engine::Vector2 dir = cannonFireDirection;
    // The configured direction is meant for facing right, so it is mirrored for the left: (1, 0.5)
    // becomes (-1, 0.5).
    if (!IsFacingRight()) dir.x = -dir.x;
    engine::Transform& from = firePointCannon_ ? firePointCannon_->transform() : AimPoint();
    rocket->Active(MakeAttack(this, RocketDamage(), s ? s->_rocketRadius : 0), from, t->transform(), dir,
                   EnemyServices::Current().GroupBullet());
    Spawn(dustMuzzle_, dustMuzzlePrefab, muzzlePointCannon_);
    if (!soundCannon.empty()) PlaySound(soundCannon);
}

void BossMegatank::OnBossAnimationCompleted(const std::string& a) {
    // The names are compared with the configured ones, so a configured name must match the
    // animation that really plays, or the phase stops here.
    if (a == cannonShoot) {
        EmptyTrack(kTrackAction);
        ShootCannon();
    } else if (a == preGore) {
        Gore();
    }
}

void BossMegatank::Gore() {
    if (!soundGore.empty()) PlaySound(soundGore);
    // ActiveGore left gore2 looping on this track. It is cleared for gore1, and gore2 goes on in
    // track 2.
    EmptyTrack(kTrackAction);
    PlayLoop(kTrackAction, gore1);
    PlayLoop(2, gore2);
    if (wheel_ != nullptr) wheel_->gameObject()->SetActive(true);
    BaseUnit* t = Target();
    // The target's x is taken once, so the ram does not follow a player who moves away. The boss
    // keeps its own height, and without a target it rams on the spot.
    destinationGore = {t ? t->transform().position().x : transform().position().x, transform().position().y};
    ++goreCount;
    Shake(0.15f, kGoreTime);
    engine::Tweens::MoveX(gameObject(), destinationGore.x, kGoreTime).OnComplete(WhileAlive([this] {
        StopMoving();
        UpdateDirection();
        transform().SetPosition(destinationGore);
        EmptyTrack(kTrackAction);
        EmptyTrack(2);
        if (wheel_ != nullptr) wheel_->gameObject()->SetActive(false);
        PlayAnimationIdle();
        // Repeats need health strictly below half. The count is tested before it is raised, so a
        // limit of 1 would allow two repeats, three rams in all. Leaving the chain resets the
        // count for the next one.
        if (IsRageBelowHalf() && countGoreTime <= kMaxChainedGore) {
            ++countGoreTime;
            ActiveGore();
        } else {
            countGoreTime = 0;
            ActivePlasma();
        }
    }));
}

}  // namespace game
