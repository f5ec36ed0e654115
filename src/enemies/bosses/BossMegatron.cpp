/*
 * Drives the boss through shooting, smashing and jumping with flags, animations and tweens. A
 * phase starter stops the boss and hands over a callback that raises one flag; Attack reads that
 * flag and plays a clip, and the clip's events and completion do the actual work. Completions of
 * the shoot and melee clips either raise the same flag again or toss a coin between the other two
 * phases. A jump instead hands over when the landing tween completes. Renew puts flags, counters,
 * parts and skin back to their starting state.
 */
#include "enemies/bosses/BossMegatron.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "enemies/bosses/BossMegatronColliderGround.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "units/CombatServices.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseMuzzle.h"
#include "weapons/ProjectilePools.h"

namespace game {

namespace {
constexpr float kGroundedDecibel = 10;
constexpr float kShowInfoDelay = 1;
}  // namespace

void BossMegatron::Configure(const engine::Json& f) {
    BaseBoss::Configure(f);
    using engine::Read;
    headName = Read<std::string>(f, "head", headName);
    footName = Read<std::string>(f, "foot", footName);
    colliderCheckGroundName = Read<std::string>(f, "colliderCheckGround", colliderCheckGroundName);
    muzzlePointName = Read<std::string>(f, "muzzlePoint", muzzlePointName);
    dustMoveName = Read<std::string>(f, "dustMove", dustMoveName);
    effectWarningPointName = Read<std::string>(f, "effectWarningPoint", effectWarningPointName);
    effectTrailFireName = Read<std::string>(f, "effectTrailFire", effectTrailFireName);
    bulletPrefab = Read<std::string>(f, "bulletPrefab", bulletPrefab);
    muzzlePrefab = Read<std::string>(f, "muzzlePrefab", muzzlePrefab);
    idleToShoot = Read<std::string>(f, "idleToShoot", idleToShoot);
    jumpToIdle = Read<std::string>(f, "jumpToIdle", jumpToIdle);
    jumpAttack = Read<std::string>(f, "jumpAttack", jumpAttack);
    landing = Read<std::string>(f, "landing", landing);
    skin25 = Read<std::string>(f, "skin25", skin25);
    skin50 = Read<std::string>(f, "skin50", skin50);
    eventFootStep = Read<std::string>(f, "eventFootStep", eventFootStep);
    eventActiveTrail = Read<std::string>(f, "eventActiveTrail", eventActiveTrail);
    eventFly = Read<std::string>(f, "eventFly", eventFly);
    soundAppear = Read<std::string>(f, "soundAppear", soundAppear);
    soundMove = Read<std::string>(f, "soundMove", soundMove);
    soundShoot = Read<std::string>(f, "soundShoot", soundShoot);
    soundPreSmash = Read<std::string>(f, "soundPreSmash", soundPreSmash);
    soundSmash = Read<std::string>(f, "soundSmash", soundSmash);
    soundJump = Read<std::string>(f, "soundJump", soundJump);
    soundGrounded = Read<std::string>(f, "soundGrounded", soundGrounded);
}

void BossMegatron::Awake() {
    BaseBoss::Awake();
    engine::GameObject* go = gameObject();
    head_ = go->FindDescendant(headName);
    foot_ = go->FindDescendant(footName);
    // The pointer is kept because Renew detaches this marker from the boss, after which a search
    // among descendants would not reach it.
    warning_ = go->FindDescendant(effectWarningPointName);
    trail_ = go->FindDescendant(effectTrailFireName);
    muzzlePoint_ = go->FindDescendant(muzzlePointName);
    dust_ = go->FindDescendant(dustMoveName);
    ground_ = go->GetComponentInChildren<BossMegatronColliderGround>(true);
    // In campaign mode this event starts the fight; Entrance calls ViewInfoBossDone directly in
    // the other modes.
    RegisterListener<EventID::ShowInfoBossDone>(this, [this] { ViewInfoBossDone(); });
}

void BossMegatron::Start() {
    BaseBoss::Start();
    engine::SkeletonAnimation* sk = skeletonAnimation();
    // The flag keeps a repeated Start from adding a second listener, which would handle each clip
    // start twice. It stays false while the skeleton is not valid, so a later call can still
    // subscribe.
    if (startSubscribed_ || sk == nullptr || !sk->valid()) return;
    startSubscribed_ = true;
    engine::AnimationStateListener l;
    l.start = [this](engine::TrackEntry& e) { HandleAnimationStart(e.animationName()); };
    sk->state().AddListener(std::move(l), this);
}

void BossMegatron::LoadScriptableObject() { LoadStatsAs<SO_BossMegatronStats>(); }

void BossMegatron::Renew() {
    BaseBoss::Renew();
    // Arms Entrance, which runs on the next BossStep.
    flagMovingEntrance = true;
    flagSmash = flagShoot = flagJump = false;
    countShoot = totalBulletShoot = countSmash = totalSmash = 0;
    SetSmashing(false);
    ShowPart(head_, false);
    ShowPart(foot_, false);
    if (ground_ != nullptr) ground_->gameObject()->SetActive(false);
    ShowPart(trail_, false);
    // The marker stays where it is put while the boss flies.
    if (warning_ != nullptr) {
        warning_->SetParent(nullptr, true);
        warning_->SetActive(false);
    }
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) {
        // TakeDamage does not switch back to the default skin, so a boss worn down earlier gets it
        // back here.
        sk->SetSkin(Settings().defaultSkin);
        // Tracks are cleared before idle starts, so no clip left on the action track plays over
        // it.
        sk->state().ClearTracks();
        PlayLoop(kTrackBody, Settings().idle);
    }
}

void BossMegatron::ShowPart(engine::GameObject* part, bool on) {
    if (part != nullptr) part->SetActive(on);
}

void BossMegatron::PlayDust() {
    if (dust_ == nullptr) return;
    // Going off and on again gives a fresh activation even when the dust is still active from the
    // previous step.
    dust_->SetActive(false);
    dust_->SetActive(true);
}

void BossMegatron::BossStep() {
    UpdateDirection();
    Entrance();
    if (IsReadyAttack()) Attack();
}

void BossMegatron::UpdateDirection() {
    // Facing follows the target only while no phase flag is up. During a smash approach the flag
    // stays up, so the facing is held until the stamp begins.
    if (BaseUnit* t = Target(); t != nullptr && !flagSmash && !flagShoot && !flagJump) {
        if (engine::SkeletonAnimation* sk = skeletonAnimation())
            sk->SetFlipX(t->transform().position().x < transform().position().x);
    }
    UpdateTransformPoints();
}

void BossMegatron::Entrance() {
    if (!flagMovingEntrance) return;
    // Dropped before the tween is built, because BossStep calls this again and would otherwise
    // stack a second entrance.
    flagMovingEntrance = false;
    engine::Tweens::Move(gameObject(), BasePosition(), kEntranceTime)
        .SetDelay(kEntranceDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart(WhileAlive([this] {
            // Kinematic while the tween moves the body, and given back to physics once it has
            // landed.
            SetKinematic(true);
            PlayOnce(kTrackAction, landing);
        }))
        .OnComplete(WhileAlive([this] {
            SetKinematic(false);
            PlayOnce(kTrackAction, jumpToIdle);
            Shake(1.2f, 1);
            Sfx(soundGrounded, kGroundedDecibel);
            // Campaign posts the introduction event after a delay and waits for ShowInfoBossDone;
            // elsewhere the fight starts at touchdown.
            if (EnemyServices::Current().Mode() == GameMode::Campaign)
                DelayAction([this] { PostEvent<EventID::ShowInfoBossMegatron>(this); }, kShowInfoDelay);
            else
                ViewInfoBossDone();
        }));
}

void BossMegatron::ViewInfoBossDone() {
    // The call may come from an event, so a dead or inactive boss must neither start a phase nor
    // announce the fight.
    if (isDead || !gameObject()->activeInHierarchy()) return;
    ShowPart(head_, true);
    ShowPart(foot_, true);
    ActiveShoot();
    PostEvent<EventID::FinalBossStart>(this);
    if (!soundAppear.empty()) PlaySound(soundAppear);
}

void BossMegatron::ActiveShoot() {
    StopMoving();
    PlayAnimationIdle();
    SchedulePhase([this] {
        // Counter, total and flag change together inside the callback, so Attack cannot see the
        // flag with the previous volley's counts.
        countShoot = 0;
        totalBulletShoot = engine::Random::Gameplay().Range(1, 3);
        flagShoot = true;
    });
}

void BossMegatron::ActiveSmash() {
    StopMoving();
    PlayAnimationIdle();
    SchedulePhase([this] {
        countSmash = 0;
        totalSmash = engine::Random::Gameplay().Range(1, 3);
        flagSmash = true;
    });
}

void BossMegatron::ActiveJump() {
    StopMoving();
    PlayAnimationIdle();
    // A jump needs no counter: each jump phase is one leap.
    SchedulePhase([this] { flagJump = true; });
}

void BossMegatron::Attack() {
    if (flagJump) {
        // Each branch lowers its flag as it starts its clip, so later calls to Attack do not
        // restart it.
        flagJump = false;
        PlayOnce(kTrackAction, jumpAttack);
    } else if (flagShoot) {
        flagShoot = false;
        PlayOnce(kTrackBody, idleToShoot);
    } else if (flagSmash) {
        BaseUnit* t = Target();
        // Without a target the distance counts as 0, so the boss stamps where it stands.
        float dx = t ? std::fabs(t->transform().position().x - transform().position().x) : 0;
        // The flag stays up while the boss walks, so the distance is measured again on each
        // Attack. With the boss at x 10, a soldier at 5 is 5 away and is approached; at 7 he is 3
        // away, within 3.5, and the stamp starts.
        if (dx > kSmashRange) {
            PlayAnimationMove();
            Move();
        } else {
            flagSmash = false;
            StopMoving();
            PlayAnimationMeleeAttack();
            if (!soundPreSmash.empty()) PlaySound(soundPreSmash);
        }
    }
}

void BossMegatron::PlayAnimationMeleeAttack() {
    BaseBoss::PlayAnimationMeleeAttack();
    // Opens the damage window with the clip; OnBossAnimationCompleted closes it when the clip
    // ends.
    SetSmashing(true);
}

void BossMegatron::SetSmashing(bool on) {
    // Only a change from off to on counts as a new stamp. BossMegatronWeapon compares this number
    // to know when to forget its earlier victims.
    if (on && !isSmashing_) ++smashIndex_;
    isSmashing_ = on;
}

void BossMegatron::HandleAnimationStart(const std::string& animation) {
    if (isDead || animation != Settings().shoot) return;
    // The muzzle is created on the first shot and reused. It is placed once under the muzzle
    // point's parent and moves along with that parent afterwards.
    if (muzzle_ == nullptr && !muzzlePrefab.empty() && muzzlePoint_ != nullptr) {
        muzzle_ = engine::Templates::Instantiate(muzzlePrefab, muzzlePoint_->parent());
        if (muzzle_ != nullptr) {
            muzzle_->transform().SetPosition(muzzlePoint_->transform().position());
            muzzle_->transform().SetRotation(muzzlePoint_->transform().rotation());
        }
    }
    if (muzzle_ != nullptr) {
        if (auto* m = muzzle_->GetComponent<BaseMuzzle>())
            m->Active();
        else
            muzzle_->SetActive(true);
    }
}

void BossMegatron::OnBossAnimationEvent(const std::string& e) {
    if (e == eventFootStep) {
        Shake(0.3f, 0.5f);
        PlayDust();
        if (!soundMove.empty()) PlaySound(soundMove);
    } else if (e == Settings().eventMeleeAttack) {
        Shake(0.3f, 0.5f);
    } else if (e == eventActiveTrail) {
        ShowPart(trail_, true);
    } else if (e == Settings().eventShoot) {
        // The bullet leaves on the clip's event, while the muzzle is shown at the clip's start.
        ReleaseBullet();
    } else if (e == eventFly) {
        // Stays kinematic through the climb and the drop; the landing tween's completion releases
        // it.
        SetKinematic(true);
        Shake(0.5f, 0.5f);
        engine::Tweens::MoveY(gameObject(), BasePosition().y + kFlyHeight, kFlyTime).OnComplete(WhileAlive([this] {
            // The crash zone is armed at the top of the climb, before the drop begins.
            if (ground_ != nullptr) ground_->gameObject()->SetActive(true);
            ShowPart(trail_, false);
            Landing();
        }));
        if (!soundJump.empty()) PlaySound(soundJump);
    }
}

float BossMegatron::LandingX(float targetX, float offset) {
    float x = targetX + offset;
    if (auto edges = CombatServices::Current().Edges()) {
        float lo = edges->left + kLandingEdgeMargin, hi = edges->right - kLandingEdgeMargin;
        // With edges at -10 and 10, a target at 9 and an offset of 1.5 give 10.5, which is clamped
        // to 8. If the edges are less than 4 apart, lo exceeds hi, for which std::clamp is
        // undefined, so x is left alone.
        if (lo <= hi) x = std::clamp(x, lo, hi);
    }
    return x;
}

void BossMegatron::Landing() {
    BaseUnit* t = Target();
    if (t == nullptr) return;
    float x = LandingX(t->transform().position().x, engine::Random::Gameplay().Range(-kLandingSpread, kLandingSpread));
    lastLandingX = x;
    // The sideways shift happens at flight height, so the tween that follows is a straight
    // vertical drop onto the marker.
    transform().SetPosition({x, transform().position().y});
    if (warning_ != nullptr) {
        warning_->transform().SetPosition({x, BasePosition().y});
        warning_->SetActive(true);
    }
    engine::Tweens::Move(gameObject(), {x, BasePosition().y}, kLandingTime)
        .SetDelay(kLandingDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart(WhileAlive([this] { PlayOnce(kTrackAction, landing); }))
        .OnComplete(WhileAlive([this] {
            // Closes the zone when it reached nobody; after a hit it has already switched itself
            // off.
            if (ground_ != nullptr) ground_->gameObject()->SetActive(false);
            SetKinematic(false);
            PlayDust();
            if (warning_ != nullptr) warning_->SetActive(false);
            PlayOnce(kTrackAction, jumpToIdle);
            Shake(1.2f, 1);
            Sfx(soundGrounded, kGroundedDecibel);
            // Only smash and shoot are drawn here, so a leap is not followed by another.
            if (engine::Random::Gameplay().Range(0, 2) == 0)
                ActiveSmash();
            else
                ActiveShoot();
        }));
}

void BossMegatron::ReleaseBullet() {
    BaseBullet* b = ProjectilePools::Current().Take(bulletPrefab);
    if (b == nullptr) return;
    // The volley is aimed at the soldier's body from the muzzle.
    engine::Transform& aimPt = AimPoint();
    if (BaseUnit* t = Target()) {
        engine::Vector2 d = t->BodyCenterPoint().position() - aimPt.position();
        // A near-zero offset has no usable direction, so the old rotation stays. An offset of (-3,
        // 3) gives 135 degrees.
        if (d.SqrMagnitude() > 1e-6f) aimPt.SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
    }
    b->Active(GetCurentAttackData(), aimPt, baseStats ? baseStats->BulletSpeed() : 0,
              EnemyServices::Current().GroupBullet());
    if (!soundShoot.empty()) PlaySound(soundShoot);
}

void BossMegatron::OnBossAnimationCompleted(const std::string& a) {
    if (a == idleToShoot) {
        // The shot is a chain of two clips: the transition on the body track, then the shot itself
        // on the action track.
        PlayOnce(kTrackAction, Settings().shoot);
    } else if (a == Settings().shoot) {
        ++countShoot;
        // With a total of 2, the first completion makes the count 1 and raises the flag again; the
        // second makes it 2 and a new phase is drawn.
        if (countShoot < totalBulletShoot) {
            flagShoot = true;
        } else if (engine::Random::Gameplay().Range(0, 2) == 0) {
            ActiveJump();
        } else {
            ActiveSmash();
        }
    } else if (a == Settings().meleeAttack) {
        SetSmashing(false);
        EmptyTrack(kTrackAction);
        if (!soundSmash.empty()) PlaySound(soundSmash);
        ++countSmash;
        if (countSmash < totalSmash) {
            // The next stamp goes through Attack again, so the boss first walks after a soldier
            // who has moved out of range.
            flagSmash = true;
        } else if (engine::Random::Gameplay().Range(0, 2) == 0) {
            ActiveJump();
        } else {
            ActiveShoot();
        }
    } else if (a == jumpAttack) {
        PlayOnce(kTrackAction, jumpToIdle);
    } else if (a == jumpToIdle) {
        // Empties the action track so that the body track's clip shows again.
        EmptyTrack(kTrackAction);
    }
}

void BossMegatron::TakeDamage(AttackData& attackData) {
    BaseBoss::TakeDamage(attackData);
    float hp = HpPercent();
    // Health is read after the hit is applied, and both limits are strict: 0.5 keeps the default
    // skin, 0.4 and 0.25 give skin50, and 0.2 gives skin25.
    const std::string& skin = hp < kSkin25 ? skin25 : (hp < kSkin50 ? skin50 : Settings().defaultSkin);
    if (skin != Settings().defaultSkin)
        if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->SetSkin(skin);
}

}  // namespace game
