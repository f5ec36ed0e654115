// BaseEnemy, its looks: the aim track, the animation tracks, the hit flash, the health bar, stun, and the map's skin.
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

// ---- aiming ----

void BaseEnemy::TrackAimPoint() { ActiveAim(Target() != nullptr); }

// The aim stays up while a target exists, the unit is not busy and the horizontal gap is at least
// kNoAimDistance. Order matters here: ActiveAim(false) releases the aim bone, so the bone is
// placed afterwards. With a target present it keeps pointing there even while the aim track is
// empty.
void BaseEnemy::TrackAimFreely(bool busy) {
    BaseUnit* t = Target();
    if (t == nullptr) {
        ActiveAim(false);
        return;
    }
    ActiveAim(!busy && std::fabs(t->transform().position().x - transform().position().x) >= kNoAimDistance);
    if (!settings_.aimBone.empty())
        if (engine::SkeletonAnimation* sk = skeletonAnimation())
            sk->SetBoneWorldPosition(settings_.aimBone, AimBonePoint(*t));
}

engine::Vector2 BaseEnemy::AimBonePoint(const BaseUnit& t) const { return t.BodyCenterPoint().position(); }

// Built to be called repeatedly. Without the IsPlaying check the clip would restart on each call
// and might not reach its end, and its completion is what schedules ReadyToAttack. Switching off
// undoes the whole chain: the track, the ready flag, the pending invoke and the bone.
void BaseEnemy::ActiveAim(bool isActive) {
    if (isActive) {
        if (!IsPlaying(kTrackAim, settings_.aim)) PlayOnce(kTrackAim, settings_.aim);
        return;
    }
    EmptyTrack(kTrackAim);
    life_.senses.isReadyAttack = false;
    // A readiness still pending from an earlier aim must not arm the next one early.
    CancelInvoke(kInvokeReadyToAttack);
    ResetAim();
}

void BaseEnemy::ResetAim() {
    engine::Transform& aimPt = AimPoint();
    // The aim point's parent is levelled, except when the aim point is the unit's own transform:
    // its parent lies outside the unit and must not be turned.
    if (engine::Transform* parent = aimPt.parent(); parent != nullptr && &aimPt != &transform())
        parent->SetLocalRotation(0);
    if (!settings_.aimBone.empty())
        if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->ReleaseBone(settings_.aimBone);
}

// ---- animation ----

bool BaseEnemy::IsPlaying(int track, std::string_view animation) const {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return false;
    engine::TrackEntry* e = sk->state().GetCurrent(track);
    // A track with no current entry counts as not playing, as does a missing or invalid skeleton,
    // so callers may ask without checking first.
    return e != nullptr && e->animationName() == animation;
}

// An empty name leaves the track as it was, which lets a unit's settings omit a clip. A clip
// already on the track is started afresh; callers that must not restart it ask IsPlaying first.
void BaseEnemy::PlayOnce(int track, const std::string& animation) {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk != nullptr && sk->valid() && !animation.empty()) sk->state().SetAnimation(track, animation, false);
}

void BaseEnemy::PlayLoop(int track, const std::string& animation) {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk != nullptr && sk->valid() && !animation.empty()) sk->state().SetAnimation(track, animation, true);
}

void BaseEnemy::EmptyTrack(int track) {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    engine::TrackEntry* e = sk->state().GetCurrent(track);
    // An entry that is already empty is left alone, so repeated calls from ActiveAim(false) do not
    // keep replacing it. The zero mix time drops the pose at once instead of blending it out.
    if (e != nullptr && !e->IsEmptyAnimation()) sk->state().SetEmptyAnimation(track, 0);
}

void BaseEnemy::PlayAnimationShoot(int /*trackIndex*/) {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    // While the unit closes in on its target, the body track carries the movement clip, so the
    // shot goes on the action track over it. A standing unit gives its body track to the shot.
    int track = life_.senses.flagGetCloseToTarget ? kTrackAction : kTrackBody;
    if (engine::TrackEntry* e = sk->state().SetAnimation(track, settings_.shoot, false)) {
        e->attachmentThreshold = 1;
        // No blend in: the shot pose cuts in at once.
        e->mixDuration = 0;
    }
    // The action track is queued to empty in both cases, so a shot played there does not keep
    // covering the body track once it is over.
    if (engine::TrackEntry* e = sk->state().AddEmptyAnimation(kTrackAction, 0.5f, 0.1f)) e->attachmentThreshold = 1;
}

void BaseEnemy::PlayAnimationMeleeAttack() {
    PlayOnce(kTrackAction, settings_.meleeAttack);
}
void BaseEnemy::PlayAnimationThrow() {
    PlayOnce(kTrackAction, settings_.throwGrenade);
}

void BaseEnemy::PlayAnimationDie() {
    if (settings_.dieAnimationNames.empty()) return;
    // The result is used as an index, so the upper bound has to be exclusive: three names give 0,
    // 1 or 2. The early return above keeps the range from being empty.
    int i = engine::Random::Cosmetic().Range(0, static_cast<int>(settings_.dieAnimationNames.size()));
    PlayOnce(kTrackBody, settings_.dieAnimationNames[static_cast<size_t>(i)]);
}

void BaseEnemy::PlayAnimationIdle() {
    // The check lets this be called again and again without throwing the loop back to its first
    // frame. The two move variants below follow the same rule.
    if (!IsPlaying(kTrackBody, settings_.idle)) PlayLoop(kTrackBody, settings_.idle);
}

void BaseEnemy::PlayAnimationMove() {
    if (!IsPlaying(kTrackBody, settings_.move)) PlayLoop(kTrackBody, settings_.move);
}

void BaseEnemy::PlayAnimationMoveFast() {
    // Units without a fast clip fall back to the plain move loop, so callers need not know which
    // clips a unit has.
    if (settings_.moveFast.empty()) {
        PlayAnimationMove();
        return;
    }
    if (!IsPlaying(kTrackBody, settings_.moveFast)) PlayLoop(kTrackBody, settings_.moveFast);
}

void BaseEnemy::HandleAnimationEvent(const std::string& eventName) {
    // The attack leaves on the clip's own event rather than when the clip starts. An event
    // arriving after death is dropped, so a dead unit does not fire.
    if (!isDead && eventName == settings_.eventShoot) ReleaseAttack();
}

void BaseEnemy::HandleAnimationCompleted(const std::string& animation) {
    // A dead unit stays in play until one of its death clips completes; that completion clears the
    // tracks and calls Deactive. Other clips finishing after death are ignored, including the aim
    // clip, which would otherwise schedule a new attack.
    if (isDead) {
        if (std::find(settings_.dieAnimationNames.begin(), settings_.dieAnimationNames.end(), animation) !=
            settings_.dieAnimationNames.end()) {
            if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) {
                sk->state().SetEmptyAnimation(kTrackBody, 0);
                sk->state().ClearTracks();
            }
            Deactive();
        }
        return;
    }
    // Readiness comes kReadyAfterAim after the aim clip ends, and ActiveAim(false) cancels it if
    // the aim drops in between.
    if (animation == settings_.aim) Invoke(kInvokeReadyToAttack, kReadyAfterAim, [this] { ReadyToAttack(); });
}

void BaseEnemy::SetSkeletonColor(engine::Color c) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->SetColor(c);
}

void BaseEnemy::SetAlpha(float alpha) {
    std::vector<engine::SkeletonAnimation*> skeletons;
    gameObject()->GetComponentsInChildren(skeletons, true);
    for (auto* s : skeletons) s->SetAlpha(alpha);
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject()->GetComponentsInChildren(sprites, true);
    for (auto* s : sprites) s->SetAlpha(alpha);
}

// ---- feedback ----

void BaseEnemy::EffectTakeDamage() {
    // Hits landing during a flash do not restart it; the flag is cleared when the tween completes.
    if (life_.looks.isBlinkingEffect) return;
    life_.looks.isBlinkingEffect = true;
    engine::Tweens::FromTo(gameObject(), 1, 0, kFlashDuration,
                           [this](float v) {
                               // The colour is read again on each step so that red and alpha keep
                               // their current values. Green and blue follow v from 1 to 0: at v =
                               // 0.5 a white skeleton shows (1, 0.5, 0.5), and at 0 it is pure
                               // red.
                               engine::Color c = skeletonAnimation() ? skeletonAnimation()->color()
                                                                     : engine::Color::White();
                               c.g = v;
                               c.b = v;
                               SetSkeletonColor(c);
                           })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            engine::Color c = engine::Color::White();
            // Alpha is carried over, so a faded unit does not turn opaque when its tint is reset.
            if (engine::SkeletonAnimation* sk = skeletonAnimation()) c.a = sk->color().a;
            SetSkeletonColor(c);
            life_.looks.isBlinkingEffect = false;
        });
}

void BaseEnemy::UpdateHealthBar(bool isAutoHide) {
    engine::SpriteRenderer* bar = HealthBar();
    if (bar == nullptr) return;
    engine::Vector2 s = bar->transform().localScale();
    // The width is worked out from the stored full size, not from the current scale, so repeated
    // updates do not compound. A full size of 2 at half health gives 1.
    bar->transform().SetLocalScale({healthBarSizeX * HpPercent(), s.y});
    ActiveHealthBar(HpPercent() > 0);
    if (isAutoHide) {
        // Dropping the pending hide first restarts the delay, so the bar stays up through a series
        // of hits.
        CancelInvoke(kInvokeHideHealthBar);
        Invoke(kInvokeHideHealthBar, kHealthBarHideDelay, [this] { ActiveHealthBar(false); });
    }
}

void BaseEnemy::GetStun(float duration) {
    // A stun in progress is not extended: with 2 seconds running, a new call for 5 changes
    // nothing. Final bosses, mini-bosses and units with isEffectMeleeWeapon off are exempt.
    if (isFinalBoss_ || life_.placement.isMiniBoss || isStun || !life_.isEffectMeleeWeapon) return;
    isStun = true;
    holds_.SetStunned(true);
    if (engine::GameObject* fx = effectStun_) fx->SetActive(true);
    StopMoving();
    PlayOnce(kTrackBody, settings_.idle);
    if (engine::Rigidbody2D* rb = Rigid()) {
        rb->SetAngularDrag(0);
        rb->SetVelocity({0, 0});
    }
    // The end of the stun has to undo each part set above: isStun, the hold, the drag and the
    // effect. The drag returns to a fixed 0.05, not to a value remembered from before.
    Invoke(kInvokeStunEnd, duration, [this] {
        isStun = false;
        holds_.SetStunned(false);
        if (engine::Rigidbody2D* rb = Rigid()) rb->SetAngularDrag(0.05f);
        if (engine::GameObject* fx = effectStun_) fx->SetActive(false);
    });
}

// ---- skin ----

int BaseEnemy::SkinMapNumber() const {
    EnemyServices& run = EnemyServices::Current();
    if (run.Mode() == GameMode::Campaign) return run.MapNumber();
    // Survival rolls 1, 2 or 3 anew on each call, so a caller needing one consistent number must
    // keep the result.
    if (run.Mode() == GameMode::Survival) return engine::Random::Gameplay().Range(1, 4);
    return 0;
}

void BaseEnemy::InitSkin() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    const std::string* maps[] = {&settings_.skinMap1, &settings_.skinMap2, &settings_.skinMap3};
    int n = SkinMapNumber();
    // Number 2 picks skinMap2. A 0 from another mode, a number above 3 or a blank skin name falls
    // through to the default skin, and OnMapSkin is then not called.
    if (n >= 1 && n <= 3 && !maps[n - 1]->empty()) {
        OnMapSkin(n);
        sk->SetSkin(*maps[n - 1]);
    } else {
        sk->SetSkin(settings_.defaultSkin);
    }
}

}  // namespace game
