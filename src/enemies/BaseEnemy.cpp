/*
 * Runs one enemy from template to pool and back. Configure reads the authored settings, Awake uses
 * their names to find the child parts, and Renew resets the per-life state that an Active call
 * then builds on. Update steps the state machine each frame unless the unit is dead, held or
 * fallen out of the level, and SwitchState runs the start step of whichever state is entered. Both
 * TakeDamage overloads lead to Die at zero health, which enters the Die state, where drops are
 * spawned and a boss sets off the end of its fight. Deactive cancels pending work and gives the
 * unit back to its pool, so whatever is kept outside life_ carries over unless it is reset by
 * hand.
 */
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
// An empty name stands for a part the template lacks and gives null, so users of the part pointers
// have to expect null.
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return name.empty() ? nullptr : root->FindDescendant(name);
}
}  // namespace

BaseEnemy::BaseEnemy() = default;

std::string_view BaseEnemy::TypeName() const { return kind_ != nullptr ? std::string_view(kind_->typeName) : "BaseEnemy"; }

void BaseEnemy::SetMovement(bool canMove, bool canJump) {
    life_.placement.canMove = canMove;
    life_.placement.canJump = canJump;
}

// Only the address is kept, so the kind's row has to outlive every unit made from it.
void BaseEnemy::SetKind(const EnemyKind& kind) {
    kind_ = &kind;
    id = kind.id;
}

float BaseEnemy::Now() { return static_cast<float>(engine::Time::time()); }

std::string BaseEnemy::StaticValue_FormatPath(const std::string& format, int lv) {
    return StaticValue::FormatPath(format, lv);
}

// Each read passes the present value as its fallback, so a field the template leaves out keeps its
// default from EnemySettings or EnemyPlacement.
void BaseEnemy::Configure(const engine::Json& f) {
    BaseUnit::Configure(f);
    StaticValue::Init();
    using engine::Read;
    life_.placement.canMove = Read<bool>(f, "canMove", life_.placement.canMove);
    life_.placement.canJump = Read<bool>(f, "canJump", life_.placement.canJump);
    life_.isEffectMeleeWeapon = Read<bool>(f, "isEffectMeleeWeapon", life_.isEffectMeleeWeapon);
    settings_.moveForce = engine::ReadVector2(f, "moveForce", settings_.moveForce);
    settings_.jumpForce = engine::ReadVector2(f, "jumpForce", settings_.jumpForce);
    settings_.soundAttack = Read<std::string>(f, "soundAttack", settings_.soundAttack);
    settings_.layerMaskCheckJump = engine::ReadLayerMask(f, "layerMaskCheckJump", settings_.layerMaskCheckJump);
    settings_.layerMaskCheckObstacle =
        engine::ReadLayerMask(f, "layerMaskCheckObstacle", settings_.layerMaskCheckObstacle);
    settings_.aimBone = Read<std::string>(f, "aimBone", settings_.aimBone);
    settings_.gunBone = Read<std::string>(f, "gunBone", settings_.gunBone);
    settings_.knifeBone = Read<std::string>(f, "knifeBone", settings_.knifeBone);
    settings_.idle = Read<std::string>(f, "idle", settings_.idle);
    settings_.move = Read<std::string>(f, "move", settings_.move);
    settings_.moveFast = Read<std::string>(f, "moveFast", settings_.moveFast);
    settings_.shoot = Read<std::string>(f, "shoot", settings_.shoot);
    settings_.throwGrenade = Read<std::string>(f, "throwGrenade", settings_.throwGrenade);
    settings_.meleeAttack = Read<std::string>(f, "meleeAttack", settings_.meleeAttack);
    settings_.aim = Read<std::string>(f, "aim", settings_.aim);
    // The list is replaced as a whole, not merged: a template naming one death animation drops the
    // default "die". An entry that is not an array of strings makes the JSON library throw.
    if (auto it = f.find("dieAnimationNames"); it != f.end())
        settings_.dieAnimationNames = it->get<std::vector<std::string>>();
    settings_.eventMeleeAttack = Read<std::string>(f, "eventMeleeAttack", settings_.eventMeleeAttack);
    settings_.eventThrowGrenade = Read<std::string>(f, "eventThrowGrenade", settings_.eventThrowGrenade);
    settings_.eventShoot = Read<std::string>(f, "eventShoot", settings_.eventShoot);
    settings_.defaultSkin = Read<std::string>(f, "defaultSkin", settings_.defaultSkin);
    settings_.skinMap1 = Read<std::string>(f, "skinMap1", settings_.skinMap1);
    settings_.skinMap2 = Read<std::string>(f, "skinMap2", settings_.skinMap2);
    settings_.skinMap3 = Read<std::string>(f, "skinMap3", settings_.skinMap3);
    settings_.groupTransformPointsName =
        Read<std::string>(f, "groupTransformPoints", settings_.groupTransformPointsName);
    settings_.frontCheckPointName = Read<std::string>(f, "frontCheckPoint", settings_.frontCheckPointName);
    settings_.groundCheckPointName = Read<std::string>(f, "groundCheckPoint", settings_.groundCheckPointName);
    settings_.bodyColliderName = Read<std::string>(f, "bodyCollider", settings_.bodyColliderName);
    settings_.footColliderName = Read<std::string>(f, "footCollider", settings_.footColliderName);
    settings_.effectStunName = Read<std::string>(f, "effectStun", settings_.effectStunName);
    settings_.isFacingRightAtStart = Read<bool>(f, "isFacingRightAtStart", settings_.isFacingRightAtStart);
    // The template's key is "statsPath". While the format stays empty, LoadStatsAs loads nothing
    // and leaves baseStats alone, unless an override was handed in.
    if (auto it = f.find("statsPath"); it != f.end()) settings_.statsPathFormat = it->get<std::string>();
}

// The part names come from settings_, so Configure has to run first or the default names are
// searched. Skin, weapon and drawing order come last because their overrides may need the parts
// found above.
void BaseEnemy::Awake() {
    BaseUnit::Awake();
    engine::GameObject* go = gameObject();
    skeleton_ = go->GetComponentInChildren<engine::SkeletonAnimation>(true);
    far_ = go->GetComponentInChildren<FarSensor>(true);
    near_ = go->GetComponentInChildren<NearSensor>(true);
    group_ = Find(go, settings_.groupTransformPointsName);
    front_ = Find(go, settings_.frontCheckPointName);
    ground_ = Find(go, settings_.groundCheckPointName);
    body_ = Find(go, settings_.bodyColliderName);
    foot_ = Find(go, settings_.footColliderName);
    effectStun_ = Find(go, settings_.effectStunName);
    InitSkin();
    InitWeapon();
    InitSortingOrder();
}

void BaseEnemy::RefreshParts() {
    // The base finds the body, sound and points again; it reads the bar's width from the bar's
    // scale, which the last life shrank, so the width found at creation is kept.
    float barWidth = healthBarSizeX;
    // The qualified call runs only the base's part of Awake, so the skin, weapon and drawing order
    // are not set up a second time.
    BaseUnit::Awake();
    if (barWidth > 0) healthBarSizeX = barWidth;
}

void BaseEnemy::Start() { SubscribeSkeleton(); }

// The flag outlives each life, so a pooled unit gets its listener once and animation events are
// not handled twice. If the skeleton is missing or not valid yet, the flag stays false and a later
// call can still subscribe.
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
    // Checked before CanThinkNow, so a unit that is stunned or held while it falls still dies.
    if (!isDead && HasFallenOut()) {
        // Lost down a pit: it dies there, so a zone never waits on a unit nobody can reach.
        isImmortal = false;
        // The damage equals the health left, so 40 hp takes a hit of 40 and ends at 0. With hp
        // already at 0 or below, 1 is used to keep the damage positive. Immortality is lifted
        // first because TakeDamage would otherwise return at once.
        TakeDamage(stats.hp > 0 ? stats.hp : 1.0f);
        return;
    }
    if (!CanThinkNow()) return;
    FrameStep();
}

// With a bottom limit of -10 and a depth of 3, the unit counts as fallen below y = -13. Without a
// camera, or with a limit under -100000, which is taken as no limit, nothing counts as fallen.
bool BaseEnemy::HasFallenOut() const {
    CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr || cam->marginBottom < -1e5f) return false;
    return transform().position().y < cam->marginBottom - kFallOutDepth;
}

// Idle and Patrol each test the state themselves, so the order matters: a pause that ends in Idle
// lets Patrol take its first step in the same frame, while a patrol that arrives starts counting
// its pause on the next one.
void BaseEnemy::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

// ---- states ----

void BaseEnemy::SwitchState(EnemyState newState) {
    // Asking for the current state does nothing, so a start step cannot restart its animation or,
    // for Die, roll the drops again.
    if (newState == life_.state) return;
    // Stored before the start step runs, so code called from that step already sees the new state.
    life_.state = newState;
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
    life_.motion.isRunning = false;
}

void BaseEnemy::StartPatrol() {
    // A draw of 0 sends the unit the way it faces, otherwise it goes back the way it came.
    bool forward = engine::Random::Gameplay().Range(0, 2) == 0;
    SetDestinationPatrol(forward);
    if (life_.motion.isRunning)
        PlayAnimationMoveFast();
    else
        PlayAnimationMove();
}

void BaseEnemy::StartAttack() {
    // The pause starts from zero again, so an idle after the fight lasts its full time.
    life_.motion.timeCountPatrol = 0;
    StopMoving();
}

// A unit that may not move stays in Idle and its pause never counts. Otherwise the frame times add
// up to timeChangePatrolPoint: a pause of 1.5 s at 0.02 s per frame lasts about 75 frames.
void BaseEnemy::Idle() {
    if (life_.state != EnemyState::Idle || !life_.placement.canMove) return;
    life_.motion.timeCountPatrol += engine::Time::deltaTime();
    if (life_.motion.timeCountPatrol >= life_.motion.timeChangePatrolPoint) {
        life_.motion.timeCountPatrol = 0;
        SwitchState(EnemyState::Patrol);
    }
}

void BaseEnemy::Patrol() {
    if (life_.state != EnemyState::Patrol) return;
    CheckAllowMovePatrol();
    // When the way ahead is barred, this frame only picks a new point behind the unit, and moving
    // is left to a later frame. Arrival is judged on x alone, so a height difference cannot keep a
    // patrol going.
    if (life_.motion.isNotAllowMoveForward) {
        life_.motion.isRunning = false;
        SetDestinationPatrol(false);
    } else if (std::fabs(life_.motion.destinationMove.x - transform().position().x) > kArriveDistance) {
        Move();
    } else {
        SwitchState(EnemyState::Idle);
    }
}

// Forward is relative to the facing. At x = 10 with a draw of 2, a unit facing right goes to 12
// when forward and 8 when not; facing left, the two swap.
void BaseEnemy::SetDestinationPatrol(bool isMoveForward) {
    float d = engine::Random::Gameplay().Range(0.5f, 3.0f);
    engine::Vector2 p = transform().position();
    bool right = IsFacingRight();
    bool plus = (isMoveForward && right) || (!isMoveForward && !right);
    life_.motion.destinationMove = {plus ? p.x + d : p.x - d, p.y};
}

// A fresh Life has its destination at the world origin, so this puts it half a unit ahead of where
// the unit stands.
void BaseEnemy::InitPatrolPoint() {
    engine::Vector2 p = transform().position();
    life_.motion.destinationMove = {IsFacingRight() ? p.x + 0.5f : p.x - 0.5f, p.y};
}

// ---- damage and death ----

void BaseEnemy::ApplyDebuffs(AttackData& attackData) {
    DebuffRules::ApplyToEnemy(attackData, *this, isFinalBoss_);
}

// Debuffs are applied before the hit itself and even when the damage is zero. UnitDie is posted
// after Die has run, and its data points at the caller's attackData, so listeners must not keep
// that pointer beyond the object's life.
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

// Damage with no attack behind it, such as the fall in Update. UnitDie then carries a null attack,
// which listeners have to allow for.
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
    // Read before the base's Die, since isDead can no longer tell afterwards whether this call
    // ended the life.
    bool wasAlive = !isDead;
    BaseUnit::Die();
    // Running sequences stop and the tracks are cleared before the Die state starts, because
    // StartDie plays the death animation and an old sequence or track could disturb it.
    engine::Coroutines::StopAll(gameObject());
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->state().ClearTracks();
    SwitchState(EnemyState::Die);
    // One kill per life, however often death is reached.
    if (wasAlive && kind_ != nullptr) kind_->PostKill(this);
}

void BaseEnemy::StartDie() {
    life_.senses.target.Reset();
    ResetAim();
    // The colliders leave the enemy layers, so checks that look for those layers no longer find
    // the body.
    SetColliderLayers(false);
    ActiveSensor(false);
    PlayAnimationDie();
    std::vector<ItemDropData> drops = GetItemDrop();
    if (!drops.empty()) ItemDropController::Current().Spawn(drops, BodyCenterPoint().position(), this);
    if (life_.placement.isMiniBoss || isFinalBoss_) BossDeath();
}

void BaseEnemy::BossDeath() {
    EnemyServices& run = EnemyServices::Current();
    GameMode mode = run.Mode();
    if (mode == GameMode::Campaign) run.ActiveIngameUI(false);
    engine::Vector2 p = transform().position();
    CombatServices::Current().SpawnParticleEffect(EffectObjectName::ExplosionMultiple, {p, 0});
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    if (isFinalBoss_) PostEvent<EventID::FinalBossDie>(this, id);
    // The callback captures only the mode by value, not the unit, which may be back in its pool by
    // the time slow motion ends. Campaign then finishes the stage after a further delay, survival
    // reports the boss's death, and other modes post nothing here.
    run.ShowSlowMotion(kBossSlowMotion, [mode] {
        if (mode == GameMode::Campaign)
            EventDispatcher::Instance().PostEvent<EventID::FinishStage>(nullptr, kFinishStageDelay);
        else if (mode == GameMode::Survival)
            EventDispatcher::Instance().PostEvent<EventID::BossSurvivalDie>(nullptr);
    });
}

std::vector<ItemDropData> BaseEnemy::GetItemDrop() {
    return ItemDropRules::Roll(life_.placement.itemDropList, life_.placement.bounty);
}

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
    // Clears placement, target, timers and flags together. A placement written before renewal is
    // lost, so it has to be set afterwards. The lines below reset by hand what lives outside
    // life_.
    life_ = Life{};
    isImmortal = false;
    holds_.SetStunned(false);
    if (engine::GameObject* fx = effectStun_) fx->SetActive(false);
    if (gameObject()->parent() != nullptr) gameObject()->SetParent(nullptr, true);
    life_.motion.timeChangePatrolPoint = engine::Random::Gameplay().Range(settings_.minTimeMove, settings_.maxTimeMove);
    SetCloseRange();
    if (engine::SkeletonAnimation* sk = skeletonAnimation()) {
        // The starting facing is set before InitPatrolPoint, which asks IsFacingRight to choose
        // its side.
        sk->SetFlipX(!settings_.isFacingRightAtStart);
        sk->SetColor(engine::Color::White());
    }
    InitPatrolPoint();
    UpdateTransformPoints();
    SetColliderLayers(true);
    ActiveSensor(true);
    UpdateHealthBar(false);
    ActiveHealthBar(false);
    if (engine::SkeletonAnimation* sk = skeletonAnimation(); sk && sk->valid()) sk->state().ClearTracks();
    // SwitchState ignores a state already held, so starting from None makes sure StartIdle runs.
    life_.state = EnemyState::None;
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::Active(int id_, int level_, engine::Vector2 position) {
    BaseUnit::Active(id_, level_, position);
    OnActivated();
    if (isInvisibleWhenActive_) FadeIn();
}

void BaseEnemy::Active(const EnemySpawnData& spawnData) {
    EnemyServices& run = EnemyServices::Current();
    // Outside the campaign the call only logs, and the unit is left without being activated.
    if (run.Mode() != GameMode::Campaign) {
        engine::Log::Error("Current mode is not CAMPAIGN");
        return;
    }
    Active(spawnData.id, run.CampaignEnemyLevel(), spawnData.position);
    // Written after activation, so that a renewal cannot wipe it. Fields not set here, such as
    // isMiniBoss, keep the values they already have.
    EnemyPlacement& p = life_.placement;
    p.zoneId = spawnData.zoneId;
    p.packId = spawnData.packId;
    p.isMainUnit = spawnData.isMainUnit;
    p.isRunPassArea = spawnData.isRunPassArea;
    p.canMove = spawnData.isCanMove;
    p.canJump = spawnData.isCanJump;
    p.bounty = spawnData.bounty;
    p.itemDropList.clear();
    for (const MapItemDrop& d : spawnData.items) p.itemDropList.emplace_back(d.type, d.value, d.dropRate);
}

void BaseEnemy::FadeIn(float duration) {
    // Made transparent at once, so the unit does not show at full strength before the tween's
    // first step. The tween belongs to the game object, which lets Deactive kill it.
    SetAlpha(0);
    engine::Tweens::FromTo(gameObject(), 0, 1, duration, [this](float a) { SetAlpha(a); })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { FadeInDone(); });
}

// The calls and tweens cancelled here would otherwise fire in the unit's next life. Store comes
// last, because from then on the pool may hand the unit out again.
void BaseEnemy::Deactive() {
    BaseUnit::Deactive();
    CancelInvoke(kInvokeReadyToAttack);
    CancelInvoke(kInvokeHideHealthBar);
    engine::Tweens::Kill(gameObject());
    EnemyServices::Current().RemoveUnit(this);
    isInvisibleWhenActive_ = false;
    gameObject()->SetActive(false);
    EnemyPools::Current().Store(this);
}

// Only the horizontal position counts, with a margin beyond each edge. When the edges are unknown,
// the unit counts as on screen.
bool BaseEnemy::IsOutOfScreen() const {
    auto edges = CombatServices::Current().Edges();
    if (!edges) return false;
    float x = transform().position().x;
    return x < edges->left - kOffScreenMargin || x > edges->right + kOffScreenMargin;
}

// An empty list gives -1, which callers must check before indexing. With 3 entries in the
// campaign, map 2 gives index 1, while map 5 gives 4, which is past the end and becomes 0.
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
