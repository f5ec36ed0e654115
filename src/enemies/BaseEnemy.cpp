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

namespace {
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return name.empty() ? nullptr : root->FindDescendant(name);
}

const char* kInvokeHideHealthBar = "HideHealthBar";
const char* kInvokeStunEnd = "StunEnd";
}  // namespace

BaseEnemy::BaseEnemy() = default;

std::string_view BaseEnemy::TypeName() const { return kind_ != nullptr ? std::string_view(kind_->typeName) : "BaseEnemy"; }

void BaseEnemy::SetKind(const EnemyKind& kind) {
    kind_ = &kind;
    id = kind.id;
}

float BaseEnemy::Now() { return static_cast<float>(engine::Time::time()); }

std::string BaseEnemy::StaticValue_FormatPath(const std::string& format, int lv) {
    return StaticValue::FormatPath(format, lv);
}

void BaseEnemy::Configure(const engine::Json& f) {
    BaseUnit::Configure(f);
    StaticValue::Init();
    using engine::Read;
    canMove = Read<bool>(f, "canMove", canMove);
    canJump = Read<bool>(f, "canJump", canJump);
    isEffectMeleeWeapon = Read<bool>(f, "isEffectMeleeWeapon", isEffectMeleeWeapon);
    moveForce = engine::ReadVector2(f, "moveForce", moveForce);
    jumpForce = engine::ReadVector2(f, "jumpForce", jumpForce);
    soundAttack = Read<std::string>(f, "soundAttack", soundAttack);
    layerMaskCheckJump = engine::ReadLayerMask(f, "layerMaskCheckJump", layerMaskCheckJump);
    layerMaskCheckObstacle = engine::ReadLayerMask(f, "layerMaskCheckObstacle", layerMaskCheckObstacle);
    aimBone = Read<std::string>(f, "aimBone", aimBone);
    gunBone = Read<std::string>(f, "gunBone", gunBone);
    knifeBone = Read<std::string>(f, "knifeBone", knifeBone);
    idle = Read<std::string>(f, "idle", idle);
    move = Read<std::string>(f, "move", move);
    moveFast = Read<std::string>(f, "moveFast", moveFast);
    shoot = Read<std::string>(f, "shoot", shoot);
    throwGrenade = Read<std::string>(f, "throwGrenade", throwGrenade);
    meleeAttack = Read<std::string>(f, "meleeAttack", meleeAttack);
    aim = Read<std::string>(f, "aim", aim);
    if (auto it = f.find("dieAnimationNames"); it != f.end()) dieAnimationNames = it->get<std::vector<std::string>>();
    eventMeleeAttack = Read<std::string>(f, "eventMeleeAttack", eventMeleeAttack);
    eventThrowGrenade = Read<std::string>(f, "eventThrowGrenade", eventThrowGrenade);
    eventShoot = Read<std::string>(f, "eventShoot", eventShoot);
    defaultSkin = Read<std::string>(f, "defaultSkin", defaultSkin);
    skinMap1 = Read<std::string>(f, "skinMap1", skinMap1);
    skinMap2 = Read<std::string>(f, "skinMap2", skinMap2);
    skinMap3 = Read<std::string>(f, "skinMap3", skinMap3);
    groupTransformPointsName = Read<std::string>(f, "groupTransformPoints", groupTransformPointsName);
    frontCheckPointName = Read<std::string>(f, "frontCheckPoint", frontCheckPointName);
    groundCheckPointName = Read<std::string>(f, "groundCheckPoint", groundCheckPointName);
    bodyColliderName = Read<std::string>(f, "bodyCollider", bodyColliderName);
    footColliderName = Read<std::string>(f, "footCollider", footColliderName);
    effectStunName = Read<std::string>(f, "effectStun", effectStunName);
    isFacingRightAtStart_ = Read<bool>(f, "isFacingRightAtStart", isFacingRightAtStart_);
    if (auto it = f.find("statsPath"); it != f.end()) statsPathFormat = it->get<std::string>();
}

void BaseEnemy::Awake() {
    BaseUnit::Awake();
    engine::GameObject* go = gameObject();
    skeleton_ = go->GetComponentInChildren<engine::SkeletonAnimation>(true);
    far_ = go->GetComponentInChildren<FarSensor>(true);
    near_ = go->GetComponentInChildren<NearSensor>(true);
    group_ = Find(go, groupTransformPointsName);
    front_ = Find(go, frontCheckPointName);
    ground_ = Find(go, groundCheckPointName);
    body_ = Find(go, bodyColliderName);
    foot_ = Find(go, footColliderName);
    effectStun_ = Find(go, effectStunName);
    InitSkin();
    InitWeapon();
    InitSortingOrder();
}

void BaseEnemy::RefreshParts() {
    // The base finds the body, sound and points again; it reads the bar's width from the bar's
    // scale, which the last life shrank, so the width found at creation is kept.
    float barWidth = healthBarSizeX;
    BaseUnit::Awake();
    if (barWidth > 0) healthBarSizeX = barWidth;
}

void BaseEnemy::Start() { SubscribeSkeleton(); }

void BaseEnemy::SubscribeSkeleton() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (subscribed_ || sk == nullptr || !sk->valid()) return;
    subscribed_ = true;
    engine::AnimationStateListener l;
    l.complete = [this](engine::TrackEntry& e) { HandleAnimationCompleted(e.animationName()); };
    l.event = [this](engine::TrackEntry&, const engine::EventData& ev) { HandleAnimationEvent(ev.name); };
    sk->state().AddListener(std::move(l), this);
}

bool BaseEnemy::HasLiveTarget() const {
    BaseUnit* t = Target();
    return t != nullptr && !t->isDead;
}

bool BaseEnemy::CanThinkNow() const { return BaseUnit::CanThink() && holds_.CanThink(); }

void BaseEnemy::Update() {
    if (!isDead && HasFallenOut()) {
        // Lost down a pit: it dies there, so a zone never waits on a unit nobody can reach.
        isImmortal = false;
        TakeDamage(stats.hp > 0 ? stats.hp : 1.0f);
        return;
    }
    if (!CanThinkNow()) return;
    FrameStep();
}

bool BaseEnemy::HasFallenOut() const {
    CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr || cam->marginBottom < -1e5f) return false;
    return transform().position().y < cam->marginBottom - kFallOutDepth;
}

void BaseEnemy::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

// ---- states ----

void BaseEnemy::SwitchState(EnemyState newState) {
    if (newState == state) return;
    state = newState;
    switch (newState) {
        case EnemyState::Idle: StartIdle(); break;
        case EnemyState::Patrol: StartPatrol(); break;
        case EnemyState::Attack: StartAttack(); break;
        case EnemyState::Die: StartDie(); break;
        case EnemyState::None: break;
    }
}

void BaseEnemy::StartIdle() {
    PlayAnimationIdle();
    StopMoving();
    isRunning = false;
}

void BaseEnemy::StartPatrol() {
    bool forward = engine::Random::Gameplay().Range(0, 2) == 0;
    SetDestinationPatrol(forward);
    if (isRunning)
        PlayAnimationMoveFast();
    else
        PlayAnimationMove();
}

void BaseEnemy::StartAttack() {
    timeCountPatrol = 0;
    StopMoving();
}

void BaseEnemy::Idle() {
    if (state != EnemyState::Idle || !canMove) return;
    timeCountPatrol += engine::Time::deltaTime();
    if (timeCountPatrol >= timeChangePatrolPoint) {
        timeCountPatrol = 0;
        SwitchState(EnemyState::Patrol);
    }
}

void BaseEnemy::Patrol() {
    if (state != EnemyState::Patrol) return;
    CheckAllowMovePatrol();
    if (isNotAllowMoveForward) {
        isRunning = false;
        SetDestinationPatrol(false);
    } else if (std::fabs(destinationMove.x - transform().position().x) > kArriveDistance) {
        Move();
    } else {
        SwitchState(EnemyState::Idle);
    }
}

void BaseEnemy::SetDestinationPatrol(bool isMoveForward) {
    float d = engine::Random::Gameplay().Range(0.5f, 3.0f);
    engine::Vector2 p = transform().position();
    bool right = IsFacingRight();
    bool plus = (isMoveForward && right) || (!isMoveForward && !right);
    destinationMove = {plus ? p.x + d : p.x - d, p.y};
}

void BaseEnemy::InitPatrolPoint() {
    engine::Vector2 p = transform().position();
    destinationMove = {IsFacingRight() ? p.x + 0.5f : p.x - 0.5f, p.y};
}

// ---- movement ----

bool BaseEnemy::IsFacingRight() const {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    return sk != nullptr ? !sk->flipX() : !transform().flipped();
}

void BaseEnemy::Move() {
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    float limit = stats.moveSpeed * (isRunning ? kRunSpeedFactor : 1.0f);
    if (!(limit > 0)) return;
    bool right = IsFacingRight();
    rb->AddForce(right ? moveForce : -moveForce, engine::ForceMode2D::Impulse);
    engine::Vector2 v = rb->velocity();
    if (v.x > limit || v.x < -limit) rb->SetVelocity({right ? stats.moveSpeed : -stats.moveSpeed, v.y});
}

void BaseEnemy::CheckAllowMovePatrol() {
    engine::GameObject* front = frontCheckPoint();
    if (front == nullptr) {
        isNotAllowMoveForward = false;
        return;
    }
    engine::Vector2 from = front->transform().position();
    engine::Vector2 ahead = from + front->transform().right() * kProbeLength;
    bool blocked = static_cast<bool>(engine::Physics2D::Linecast(from, ahead, layerMaskCheckObstacle));
    bool groundAhead = true;
    if (engine::GameObject* ground = groundCheckPoint())
        groundAhead = static_cast<bool>(
            engine::Physics2D::Linecast(from, ground->transform().position(), layerMaskCheckObstacle));
    isNotAllowMoveForward = blocked || !groundAhead;
}

void BaseEnemy::GetCloseToTarget() {
    BaseUnit* t = Target();
    if (!canMove || t == nullptr || !flagGetCloseToTarget) return;
    auto stop = [this] {
        if (flagMove) {
            flagMove = false;
            PlayAnimationIdle();
        }
    };
    engine::GameObject* front = frontCheckPoint();
    bool jumpHit = false, groundAhead = true;
    if (front != nullptr) {
        engine::Vector2 from = front->transform().position();
        jumpHit = static_cast<bool>(engine::Physics2D::Linecast(
            from, from + front->transform().right() * kProbeLength, layerMaskCheckJump));
        if (engine::GameObject* ground = groundCheckPoint())
            groundAhead = static_cast<bool>(
                engine::Physics2D::Linecast(from, ground->transform().position(), layerMaskCheckObstacle));
    }
    if (jumpHit) {
        if (!canJump) {
            stop();
        } else if (flagJumpPassObstacle || !groundAhead) {
            Move();
        } else {
            flagJumpPassObstacle = true;
            if (engine::Rigidbody2D* rb = Rigid()) rb->AddForce(jumpForce, engine::ForceMode2D::Impulse);
            DelayAction([this] { flagJumpPassObstacle = false; }, kJumpResetDelay);
            Move();
        }
        return;
    }
    if (flagJumpPassObstacle) return;
    float dx = std::fabs(t->transform().position().x - transform().position().x);
    if (isNotAllowMoveForward || dx < kApproachStopDistance) {
        stop();
        return;
    }
    if (!flagMove) {
        flagMove = true;
        PlayAnimationMoveFast();
    }
    Move();
}

void BaseEnemy::CheckAllowAttackTarget() {
    BaseUnit* t = Target();
    if (t == nullptr) return;
    engine::Vector2 from = BodyCenterPoint().position();
    engine::Vector2 to{t->BodyCenterPoint().position().x, from.y};
    isAllowAttackTarget = !engine::Physics2D::Linecast(from, to, layerMaskCheckObstacle);
}

bool BaseEnemy::IsTargetInCloseRange() const {
    BaseUnit* t = Target();
    return t != nullptr && std::fabs(t->transform().position().x - transform().position().x) <= closeUpRange;
}

void BaseEnemy::UpdateDirection() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk != nullptr) {
        float x = transform().position().x;
        if (BaseUnit* t = Target()) {
            sk->SetFlipX(t->transform().position().x < x);
        } else if (canMove && std::fabs(destinationMove.x - x) > kArriveDistance) {
            sk->SetFlipX(destinationMove.x < x);
        }
    }
    UpdateTransformPoints();
}

void BaseEnemy::UpdateTransformPoints() {
    if (engine::GameObject* g = groupTransformPoints()) g->transform().SetLocalFlip(!IsFacingRight());
}

// ---- combat ----

void BaseEnemy::SetTarget(BaseUnit* unit) {
    if (Target() != nullptr || unit == nullptr) return;
    target = engine::Handle<BaseUnit>(unit);
    SwitchState(EnemyState::Attack);
}

void BaseEnemy::CancelCombat() {
    target.Reset();
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::StartChasingTarget() {
    target.Reset();
    engine::Vector2 p = transform().position();
    destinationMove = {IsFacingRight() ? p.x + kChaseDistance : p.x - kChaseDistance, p.y};
    isRunning = true;
    SwitchState(EnemyState::Patrol);
}

void BaseEnemy::SetCloseRange() {
    NearSensor* n = nearSensor();
    if (n == nullptr) return;
    closeUpRange = engine::Random::Gameplay().Range(1.5f, n->Radius());
    n->SetRadius(closeUpRange);
}

void BaseEnemy::DelayTargetPlayer() {
    DelayAction(
        [this] {
            SetTarget(EnemyServices::Current().Player());
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        },
        0.5f);
}

void BaseEnemy::ReleaseAttack() {
    if (!soundAttack.empty()) PlaySound(soundAttack);
}

// ---- sensing ----

void BaseEnemy::ActiveSensor(bool isActive) {
    if (FarSensor* f = farSensor()) f->Show(isActive);
    if (NearSensor* n = nearSensor()) n->Show(isActive);
}

void BaseEnemy::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    BaseUnit* t = Target();
    if (t == nullptr) return;
    float nearRadius = nearSensor() ? nearSensor()->Radius() : 0;
    if (engine::Vector2::Distance(t->transform().position(), BodyCenterPoint().position()) > nearRadius) {
        if (canMove) {
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        } else {
            PlayAnimationIdle();
        }
    }
}

void BaseEnemy::OnUnitGetOutFarSensor(BaseUnit* /*unit*/) {
    if (!canMove) {
        CancelCombat();
        return;
    }
    ReshowSensorLater(farSensor(), [this] {
        flagGetCloseToTarget = false;
        StartChasingTarget();
    });
}

void BaseEnemy::OnUnitGetInNearSensor(BaseUnit* unit) {
    if (canMove) {
        flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
    }
    AddNearbyVictim(unit);
}

void BaseEnemy::OnUnitGetOutNearSensor(BaseUnit* unit) {
    if (canMove) ResumeChaseAfterNearSensor();
    std::erase(nearbyVictims, engine::Handle<BaseUnit>(unit));
}

void BaseEnemy::ReshowSensorLater(EnemySensor* sensor, std::function<void()> then) {
    if (sensor != nullptr) sensor->Show(false);
    // The sensor is a part of the unit: it lives exactly as long as the delayed call can run.
    DelayAction(
        [sensor, then = std::move(then)] {
            if (sensor != nullptr) sensor->Show(true);
            if (then) then();
        },
        kSensorReshowDelay);
}

void BaseEnemy::ResumeChaseAfterNearSensor() {
    ReshowSensorLater(nearSensor(), [this] {
        flagGetCloseToTarget = true;
        flagMove = true;
        PlayAnimationMoveFast();
    });
}

void BaseEnemy::AddNearbyVictim(BaseUnit* unit) {
    engine::Handle<BaseUnit> h(unit);
    if (std::find(nearbyVictims.begin(), nearbyVictims.end(), h) == nearbyVictims.end()) nearbyVictims.push_back(h);
}

std::vector<BaseUnit*> BaseEnemy::LiveNearbyVictims() const {
    std::vector<BaseUnit*> out;
    UnitRegistry* reg = UnitRegistry::Current();
    for (const auto& h : nearbyVictims) {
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
    for (BaseUnit* u : LiveNearbyVictims()) u->TakeDamage(*record);
}

// ---- aiming ----

void BaseEnemy::TrackAimPoint() { ActiveAim(Target() != nullptr); }

void BaseEnemy::TrackAimFreely(bool busy) {
    BaseUnit* t = Target();
    if (t == nullptr) {
        ActiveAim(false);
        return;
    }
    ActiveAim(!busy && std::fabs(t->transform().position().x - transform().position().x) >= kNoAimDistance);
    if (!aimBone.empty())
        if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->SetBoneWorldPosition(aimBone, AimBonePoint(*t));
}

engine::Vector2 BaseEnemy::AimBonePoint(const BaseUnit& t) const { return t.BodyCenterPoint().position(); }

void BaseEnemy::ActiveAim(bool isActive) {
    if (isActive) {
        if (!IsPlaying(kTrackAim, aim)) PlayOnce(kTrackAim, aim);
        return;
    }
    EmptyTrack(kTrackAim);
    isReadyAttack = false;
    // A readiness still pending from an earlier aim must not arm the next one early.
    CancelInvoke(kInvokeReadyToAttack);
    ResetAim();
}

void BaseEnemy::ResetAim() {
    engine::Transform& aimPt = AimPoint();
    if (engine::Transform* parent = aimPt.parent(); parent != nullptr && &aimPt != &transform())
        parent->SetLocalRotation(0);
    if (!aimBone.empty())
        if (engine::SkeletonAnimation* sk = skeletonAnimation()) sk->ReleaseBone(aimBone);
}

// ---- animation ----

bool BaseEnemy::IsPlaying(int track, std::string_view animation) const {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return false;
    engine::TrackEntry* e = sk->state().GetCurrent(track);
    return e != nullptr && e->animationName() == animation;
}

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
    if (e != nullptr && !e->IsEmptyAnimation()) sk->state().SetEmptyAnimation(track, 0);
}

void BaseEnemy::PlayAnimationShoot(int /*trackIndex*/) {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    int track = flagGetCloseToTarget ? kTrackAction : kTrackBody;
    if (engine::TrackEntry* e = sk->state().SetAnimation(track, shoot, false)) {
        e->attachmentThreshold = 1;
        e->mixDuration = 0;
    }
    if (engine::TrackEntry* e = sk->state().AddEmptyAnimation(kTrackAction, 0.5f, 0.1f)) e->attachmentThreshold = 1;
}

void BaseEnemy::PlayAnimationMeleeAttack() { PlayOnce(kTrackAction, meleeAttack); }
void BaseEnemy::PlayAnimationThrow() { PlayOnce(kTrackAction, throwGrenade); }

void BaseEnemy::PlayAnimationDie() {
    if (dieAnimationNames.empty()) return;
    int i = engine::Random::Cosmetic().Range(0, static_cast<int>(dieAnimationNames.size()));
    PlayOnce(kTrackBody, dieAnimationNames[static_cast<size_t>(i)]);
}

void BaseEnemy::PlayAnimationIdle() {
    if (!IsPlaying(kTrackBody, idle)) PlayLoop(kTrackBody, idle);
}

void BaseEnemy::PlayAnimationMove() {
    if (!IsPlaying(kTrackBody, move)) PlayLoop(kTrackBody, move);
}

void BaseEnemy::PlayAnimationMoveFast() {
    if (moveFast.empty()) {
        PlayAnimationMove();
        return;
    }
    if (!IsPlaying(kTrackBody, moveFast)) PlayLoop(kTrackBody, moveFast);
}

void BaseEnemy::HandleAnimationEvent(const std::string& eventName) {
    if (!isDead && eventName == eventShoot) ReleaseAttack();
}

void BaseEnemy::HandleAnimationCompleted(const std::string& animation) {
    if (isDead) {
        if (std::find(dieAnimationNames.begin(), dieAnimationNames.end(), animation) != dieAnimationNames.end()) {
            if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) {
                sk->state().SetEmptyAnimation(kTrackBody, 0);
                sk->state().ClearTracks();
            }
            Deactive();
        }
        return;
    }
    if (animation == aim) Invoke(kInvokeReadyToAttack, kReadyAfterAim, [this] { ReadyToAttack(); });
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
    if (isBlinkingEffect) return;
    isBlinkingEffect = true;
    engine::Tweens::FromTo(gameObject(), 1, 0, kFlashDuration,
                           [this](float v) {
                               engine::Color c = skeletonAnimation() ? skeletonAnimation()->color()
                                                                     : engine::Color::White();
                               c.g = v;
                               c.b = v;
                               SetSkeletonColor(c);
                           })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            engine::Color c = engine::Color::White();
            if (engine::SkeletonAnimation* sk = skeletonAnimation()) c.a = sk->color().a;
            SetSkeletonColor(c);
            isBlinkingEffect = false;
        });
}

void BaseEnemy::UpdateHealthBar(bool isAutoHide) {
    engine::SpriteRenderer* bar = HealthBar();
    if (bar == nullptr) return;
    engine::Vector2 s = bar->transform().localScale();
    bar->transform().SetLocalScale({healthBarSizeX * HpPercent(), s.y});
    ActiveHealthBar(HpPercent() > 0);
    if (isAutoHide) {
        CancelInvoke(kInvokeHideHealthBar);
        Invoke(kInvokeHideHealthBar, kHealthBarHideDelay, [this] { ActiveHealthBar(false); });
    }
}

void BaseEnemy::GetStun(float duration) {
    if (isFinalBoss || isMiniBoss || isStun || !isEffectMeleeWeapon) return;
    isStun = true;
    holds_.SetStunned(true);
    if (engine::GameObject* fx = effectStun_) fx->SetActive(true);
    StopMoving();
    PlayOnce(kTrackBody, idle);
    if (engine::Rigidbody2D* rb = Rigid()) {
        rb->SetAngularDrag(0);
        rb->SetVelocity({0, 0});
    }
    Invoke(kInvokeStunEnd, duration, [this] {
        isStun = false;
        holds_.SetStunned(false);
        if (engine::Rigidbody2D* rb = Rigid()) rb->SetAngularDrag(0.05f);
        if (engine::GameObject* fx = effectStun_) fx->SetActive(false);
    });
}

// ---- damage and death ----

void BaseEnemy::ApplyDebuffs(AttackData& attackData) { DebuffRules::ApplyToEnemy(attackData, *this, isFinalBoss); }

void BaseEnemy::TakeDamage(AttackData& attackData) {
    if (isImmortal || isDead || attackData.IsAttackerDead()) return;
    if (attackData.isCritical) {
        CombatServices::Current().ShowCriticalMark(BodyCenterPoint().position() + engine::Vector2{0, 1});
        PostEvent<EventID::GetCriticalHit>(this);
    }
    if (attackData.HasDebuffs()) ApplyDebuffs(attackData);
    if (isDead) return;  // a debuff's side effect may already have ended this life
    if (attackData.damage > 0) {
        EffectTakeDamage();
        ShowTextDamageTaken(attackData);
        stats.AdjustStats(-attackData.damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    if (stats.hp <= 0) {
        Die();
        PostEvent<EventID::UnitDie>(this, UnitDieData(this, &attackData));
    }
}

void BaseEnemy::TakeDamage(float damage) {
    if (isImmortal || isDead) return;
    if (damage > 0) {
        EffectTakeDamage();
        ShowTextDamageTaken(damage);
        stats.AdjustStats(-damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    if (stats.hp <= 0) {
        Die();
        PostEvent<EventID::UnitDie>(this, UnitDieData(this, nullptr));
    }
}

void BaseEnemy::Die() {
    bool wasAlive = !isDead;
    BaseUnit::Die();
    engine::Coroutines::StopAll(gameObject());
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->state().ClearTracks();
    SwitchState(EnemyState::Die);
    // One kill per life, however often death is reached.
    if (wasAlive && kind_ != nullptr) kind_->PostKill(this);
}

void BaseEnemy::StartDie() {
    target.Reset();
    ResetAim();
    SetColliderLayers(false);
    ActiveSensor(false);
    PlayAnimationDie();
    std::vector<ItemDropData> drops = GetItemDrop();
    if (!drops.empty()) ItemDropController::Current().Spawn(drops, BodyCenterPoint().position(), this);
    if (isMiniBoss || isFinalBoss) BossDeath();
}

void BaseEnemy::BossDeath() {
    EnemyServices& run = EnemyServices::Current();
    GameMode mode = run.Mode();
    if (mode == GameMode::Campaign) run.ActiveIngameUI(false);
    engine::Vector2 p = transform().position();
    CombatServices::Current().SpawnParticleEffect(EffectObjectName::ExplosionMultiple, {p, 0});
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    if (isFinalBoss) PostEvent<EventID::FinalBossDie>(this, id);
    run.ShowSlowMotion(kBossSlowMotion, [mode] {
        if (mode == GameMode::Campaign)
            EventDispatcher::Instance().PostEvent<EventID::FinishStage>(nullptr, kFinishStageDelay);
        else if (mode == GameMode::Survival)
            EventDispatcher::Instance().PostEvent<EventID::BossSurvivalDie>(nullptr);
    });
}

std::vector<ItemDropData> BaseEnemy::GetItemDrop() { return ItemDropRules::Roll(itemDropList, bounty); }

void BaseEnemy::SetColliderLayers(bool isActive) {
    if (engine::GameObject* b = bodyColliderObject())
        b->SetLayer(isActive ? StaticValue::LAYER_BODY_ENEMY() : StaticValue::LAYER_DEFAULT);
    if (engine::GameObject* f = footColliderObject())
        f->SetLayer(isActive ? StaticValue::LAYER_FOOT_ENEMY() : StaticValue::LAYER_DEFAULT);
}

// ---- life ----

void BaseEnemy::LoadScriptableObject() { LoadStatsAs<SO_BaseUnitStats>(); }

void BaseEnemy::Renew() {
    BaseUnit::Renew();
    static_cast<EnemyLife&>(*this) = EnemyLife{};
    isImmortal = false;
    holds_.SetStunned(false);
    if (engine::GameObject* fx = effectStun_) fx->SetActive(false);
    if (gameObject()->parent() != nullptr) gameObject()->SetParent(nullptr, true);
    timeChangePatrolPoint = engine::Random::Gameplay().Range(minTimeMove, maxTimeMove);
    SetCloseRange();
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) {
        sk->SetFlipX(!isFacingRightAtStart_);
        sk->SetColor(engine::Color::White());
    }
    InitPatrolPoint();
    UpdateTransformPoints();
    SetColliderLayers(true);
    ActiveSensor(true);
    UpdateHealthBar(false);
    ActiveHealthBar(false);
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->state().ClearTracks();
    state = EnemyState::None;
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::Active(int id_, int level_, engine::Vector2 position) {
    BaseUnit::Active(id_, level_, position);
    OnActivated();
    if (isInvisibleWhenActive) FadeIn();
}

void BaseEnemy::Active(const EnemySpawnData& spawnData) {
    EnemyServices& run = EnemyServices::Current();
    if (run.Mode() != GameMode::Campaign) {
        engine::Log::Error("Current mode is not CAMPAIGN");
        return;
    }
    Active(spawnData.id, run.CampaignEnemyLevel(), spawnData.position);
    zoneId = spawnData.zoneId;
    packId = spawnData.packId;
    isMainUnit = spawnData.isMainUnit;
    isRunPassArea = spawnData.isRunPassArea;
    canMove = spawnData.isCanMove;
    canJump = spawnData.isCanJump;
    bounty = spawnData.bounty;
    itemDropList.clear();
    for (const MapItemDrop& d : spawnData.items) itemDropList.emplace_back(d.type, d.value, d.dropRate);
}

void BaseEnemy::FadeIn(float duration) {
    SetAlpha(0);
    engine::Tweens::FromTo(gameObject(), 0, 1, duration, [this](float a) { SetAlpha(a); })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { FadeInDone(); });
}

void BaseEnemy::Deactive() {
    BaseUnit::Deactive();
    CancelInvoke(kInvokeReadyToAttack);
    CancelInvoke(kInvokeHideHealthBar);
    engine::Tweens::Kill(gameObject());
    EnemyServices::Current().RemoveUnit(this);
    isInvisibleWhenActive = false;
    gameObject()->SetActive(false);
    EnemyPools::Current().Store(this);
}

bool BaseEnemy::IsOutOfScreen() const {
    auto edges = CombatServices::Current().Edges();
    if (!edges) return false;
    float x = transform().position().x;
    return x < edges->left - kOffScreenMargin || x > edges->right + kOffScreenMargin;
}

int BaseEnemy::SkinMapNumber() const {
    EnemyServices& run = EnemyServices::Current();
    if (run.Mode() == GameMode::Campaign) return run.MapNumber();
    if (run.Mode() == GameMode::Survival) return engine::Random::Gameplay().Range(1, 4);
    return 0;
}

void BaseEnemy::InitSkin() {
    engine::SkeletonAnimation* sk = skeletonAnimation();
    if (sk == nullptr || !sk->valid()) return;
    const std::string* maps[] = {&skinMap1, &skinMap2, &skinMap3};
    int n = SkinMapNumber();
    if (n >= 1 && n <= 3 && !maps[n - 1]->empty()) {
        OnMapSkin(n);
        sk->SetSkin(*maps[n - 1]);
    } else {
        sk->SetSkin(defaultSkin);
    }
}

int BaseEnemy::IndexByMap(int count) const {
    if (count <= 0) return -1;
    EnemyServices& run = EnemyServices::Current();
    int i = 0;
    if (run.Mode() == GameMode::Campaign)
        i = run.MapNumber() - 1;
    else if (run.Mode() == GameMode::Survival)
        i = engine::Random::Gameplay().Range(0, count);
    return (i < 0 || i >= count) ? 0 : i;
}

}  // namespace game
