#pragma once
// Every hostile unit of a stage. A pooled life (taken from its kind's pool, activated with an id,
// a level and a position, dies, plays its death and goes back), a four-state machine stepped
// every frame, two detection circles, ground movement by impulses with obstacle and ledge probes,
// facing with a mirrored group of reference points, aiming on the skeleton's aim track, hit
// flash, health bar, stun and death with its drops. Each kind decides in its attack step when to
// shoot, throw or strike; attacks leave on named animation events, not on timers.
// BaseEnemy.cpp holds the life, the states, damage and death; BaseEnemyMotion.cpp movement and
// probes; BaseEnemySenses.cpp senses and targets; BaseEnemyLooks.cpp aim, tracks, flash and skin.
// The state is private, grouped by the part that owns it (Life below); the kinds reach it through
// protected accessors, the rest of the game through the few public queries and the placement.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enemies/ItemDropData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"
#include "level/RunUnit.h"
#include "profile/static/StatsAssets.h"
#include "units/BaseUnit.h"

namespace engine {
class SkeletonAnimation;
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

struct EnemyKind;
struct EnemySpawnData;
class EnemySensor;
class FarSensor;
class NearSensor;

// Where a life of an enemy plays and what it is worth: the spawn record's fields, filled in by
// the campaign's spawn or by the spawner that made the unit. Renewal clears it with the life.
struct EnemyPlacement {
    bool canMove = true;
    bool canJump = false;
    bool isMainUnit = false;
    bool isRunPassArea = false;
    bool isMiniBoss = false;
    int bounty = 0;
    int zoneId = 0;
    int packId = 0;
    std::vector<ItemDropData> itemDropList;
};

// What an enemy kind is authored with, read from its template in Configure. Everyone may read
// it; only the kind itself changes it (its own Configure, the shield skin's animations).
struct EnemySettings {
    engine::Vector2 moveForce{8, 0};
    engine::Vector2 jumpForce{0, 9};
    std::string soundAttack;
    int layerMaskCheckJump = 0;
    int layerMaskCheckObstacle = 0;
    std::string aimBone, gunBone = "gun", knifeBone = "gun";
    std::string idle = "idle", move = "move", moveFast = "run", shoot = "shoot", throwGrenade = "throw",
                meleeAttack = "melee", aim = "aim";
    std::vector<std::string> dieAnimationNames{"die"};
    std::string eventMeleeAttack = "melee", eventThrowGrenade = "throw", eventShoot = "shoot";
    std::string defaultSkin = "default", skinMap1, skinMap2, skinMap3;
    bool isFacingRightAtStart = false;
    // Child names of the reference points and parts, found at creation.
    std::string groupTransformPointsName = "GroupTransformPoints";
    std::string frontCheckPointName = "FrontCheckPoint";
    std::string groundCheckPointName = "GroundCheckPoint";
    std::string bodyColliderName = "Body", footColliderName = "Foot";
    std::string effectStunName = "EffectStun";
    // The per-level statistics asset of the kind ("{0}" is the level), from its template.
    std::string statsPathFormat;
    // The patrol pause is drawn between these at each renewal.
    float minTimeMove = 1, maxTimeMove = 2;
};

class BaseEnemy : public BaseUnit, public IRunUnit {
public:
    static constexpr int kTrackBody = 0, kTrackAction = 1, kTrackAim = 2;
    static constexpr float kProbeLength = 0.15f;
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kApproachStopDistance = 0.3f;
    static constexpr float kRunSpeedFactor = 1.5f;
    static constexpr float kSensorReshowDelay = 0.5f;
    static constexpr float kJumpResetDelay = 0.5f;
    static constexpr float kReadyAfterAim = 0.5f;
    static constexpr float kChaseDistance = 5;
    static constexpr float kNoAimDistance = 0.7f;  // free shooters drop the aim pose closer than this
    static constexpr float kFadeInDuration = 2.5f;
    static constexpr float kFlashDuration = 0.1f;
    static constexpr float kHealthBarHideDelay = 2;
    static constexpr float kBossSlowMotion = 3.5f;
    static constexpr float kFinishStageDelay = 0.5f;
    static constexpr float kFallOutDepth = 3;  // below the camera's bottom limit: fallen out
    static constexpr const char* kInvokeReadyToAttack = "ReadyToAttack";
    static constexpr const char* kInvokeHideHealthBar = "HideHealthBar";
    static constexpr const char* kInvokeStunEnd = "StunEnd";

    BaseEnemy();

    // ---- what the rest of the game asks and tells ----
    EnemyState State() const { return life_.state; }
    const EnemyPlacement& Placement() const { return life_.placement; }
    // A spawner places the life it just activated (zone, main unit, movement, bounty, drops).
    void Place(const EnemyPlacement& placement) { life_.placement = placement; }
    const EnemySettings& Settings() const { return settings_; }
    // The point a boss makes its entrance to; set by its trigger before activation.
    void SetBasePosition(engine::Vector2 p) { basePosition_ = p; }
    // The next activation starts transparent and fades in (kept until the unit goes back).
    void SetInvisibleWhenActive(bool invisible) { isInvisibleWhenActive_ = invisible; }
    // The template this instance was made from (its pool); set by the pools.
    const std::string& PoolKey() const { return poolKey_; }
    void SetPoolKey(std::string key) { poolKey_ = std::move(key); }
    // Tests and tools may hand a kind its asset directly instead of loading it by path.
    void OverrideStats(std::shared_ptr<const SO_BaseUnitStats> stats) { statsOverride_ = std::move(stats); }

    // Parts.
    engine::SkeletonAnimation* skeletonAnimation() const { return skeleton_; }
    FarSensor* farSensor() const { return far_; }
    NearSensor* nearSensor() const { return near_; }
    engine::GameObject* groupTransformPoints() const { return group_; }
    engine::GameObject* frontCheckPoint() const { return front_; }
    engine::GameObject* groundCheckPoint() const { return ground_; }
    engine::GameObject* bodyColliderObject() const { return body_; }
    engine::GameObject* footColliderObject() const { return foot_; }
    engine::GameObject* effectStun() const { return effectStun_; }
    // Fetches the unit's own parts again after the pool renewed its handles.
    void RefreshParts();
    BaseUnit* Target() const { return life_.senses.target.Get(); }
    bool HasLiveTarget() const;
    // Neither frozen, stunned nor held by the run: the frame step may run.
    bool CanThinkNow() const;
    // Below the level: more than kFallOutDepth under the camera's bottom limit.
    bool HasFallenOut() const;

    // BaseUnit.
    bool IsFacingRight() const override;
    void EffectTakeDamage() override;
    void Idle() override;
    void Move() override;
    void UpdateDirection() override;
    void Attack() override {}
    void Die() override;
    void ApplyDebuffs(AttackData& attackData) override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void LoadScriptableObject() override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void Renew() override;
    void Active(int id, int level, engine::Vector2 position) override;
    void Deactive() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void SetTarget(BaseUnit* unit) override;
    bool IsOutOfScreen() const override;
    void GetStun(float duration) override;

    // IRunUnit.
    UnitHolds& Holds() override { return holds_; }
    bool IsMainUnit() const override { return life_.placement.isMainUnit; }
    int ZoneId() const override { return life_.placement.zoneId; }

    // Behaviour.
    virtual void FrameStep();
    virtual void StartIdle();
    virtual void StartPatrol();
    virtual void StartAttack();
    virtual void StartDie();
    // Activation from a campaign spawn record (campaign only).
    virtual void Active(const EnemySpawnData& spawnData);
    // Wears the skin of the run's map (SkinMapNumber), or the default skin when the kind has none.
    void InitSkin();
    // Runs when a map's own skin is put on (the knife soldier takes his shield on map 2).
    virtual void OnMapSkin(int /*map*/) {}
    virtual void InitWeapon() {}
    virtual void InitSortingOrder() {}
    virtual void ReleaseAttack();
    virtual void Patrol();
    virtual void CheckAllowAttackTarget();
    virtual void CheckAllowMovePatrol();
    virtual bool IsTargetInCloseRange() const;
    virtual void CancelCombat();
    virtual void StartChasingTarget();
    virtual void GetCloseToTarget();
    virtual void ReadyToAttack() { life_.senses.isReadyAttack = true; }
    virtual void SetColliderLayers(bool isActive);
    virtual void SetCloseRange();
    virtual void InitPatrolPoint();
    virtual void SetDestinationPatrol(bool isMoveForward);
    // The roll of the drop table and the bounty coins.
    virtual std::vector<ItemDropData> GetItemDrop();
    // Runs once the enemy is active in the scene again (timed calls can only start from then).
    virtual void OnActivated() {}
    virtual void FadeIn(float duration = kFadeInDuration);
    virtual void FadeInDone() {}
    virtual void ResetAim();
    virtual void ActiveSensor(bool isActive);
    virtual void OnUnitGetInFarSensor(BaseUnit* unit);
    virtual void OnUnitGetOutFarSensor(BaseUnit* unit);
    virtual void OnUnitGetInNearSensor(BaseUnit* unit);
    virtual void OnUnitGetOutNearSensor(BaseUnit* unit);
    virtual void PlayAnimationShoot(int trackIndex);
    virtual void PlayAnimationMeleeAttack();
    virtual void PlayAnimationThrow();
    virtual void PlayAnimationDie();
    virtual void PlayAnimationIdle();
    virtual void PlayAnimationMove();
    virtual void PlayAnimationMoveFast();
    virtual void TrackAimPoint();
    // The aim of the shooters who fire without a settled aim: none without a target, closer than
    // kNoAimDistance or while `busy` (throwing, striking); the aim bone follows AimBonePoint.
    void TrackAimFreely(bool busy);
    virtual engine::Vector2 AimBonePoint(const BaseUnit& target) const;
    // The circle goes dark for kSensorReshowDelay and comes back; `then` runs when it is back.
    void ReshowSensorLater(EnemySensor* sensor, std::function<void()> then);
    // The near circle goes dark for a moment; when it is back the unit runs at the target again
    // (what a mover does when the soldier steps out of reach).
    void ResumeChaseAfterNearSensor();
    // Adds a unit to the nearby victims once.
    void AddNearbyVictim(BaseUnit* unit);
    virtual void ActiveAim(bool isActive);
    virtual void UpdateTransformPoints();

    // Not overridable.
    void SwitchState(EnemyState newState);
    void SetDestinationMove(engine::Vector2 destination) { life_.motion.destinationMove = destination; }
    void DelayTargetPlayer();
    void SetSkeletonColor(engine::Color c);
    void SetAlpha(float alpha);
    // Whether `animation` is the current one of the track.
    bool IsPlaying(int track, std::string_view animation) const;
    void PlayOnce(int track, const std::string& animation);
    void PlayLoop(int track, const std::string& animation);
    void EmptyTrack(int track);
    // The nearby victims that are still alive and registered, as a snapshot.
    std::vector<BaseUnit*> LiveNearbyVictims() const;
    // A strike of the unit's ordinary attack on every nearby victim.
    void StrikeNearbyVictims();

    // The at-creation hook: parts, skin, weapon, drawing order.
    void Awake() override;
    // The start-of-life hook: the skeleton's callbacks.
    void Start() override;
    void Update() override;
    void Configure(const engine::Json& fields) override;
    // The kind's component name; "BaseEnemy" for a unit made outside the kind tables.
    std::string_view TypeName() const override;

    // The kind's row: set by the component the row registered (it gives the unit its id too).
    const EnemyKind* kind() const { return kind_; }
    void SetKind(const EnemyKind& kind);

    // The time sequences and delayed calls of the unit use the game clock.
    static float Now();

protected:
    // ---- for the kinds: the core life ----
    // The machine back to None without running a state's start (a boss's own renewal).
    void ClearState() { life_.state = EnemyState::None; }
    bool CanMove() const { return life_.placement.canMove; }
    bool CanJump() const { return life_.placement.canJump; }
    void SetMovement(bool canMove, bool canJump);
    // Whether a melee strike stuns the unit.
    void SetStunnedByMelee(bool stunned) { life_.isEffectMeleeWeapon = stunned; }
    bool IsFinalBoss() const { return isFinalBoss_; }
    void MarkFinalBoss() { isFinalBoss_ = true; }
    engine::Vector2 BasePosition() const { return basePosition_; }
    EnemySettings& EditSettings() { return settings_; }

    // ---- for the kinds: movement ----
    engine::Vector2 Destination() const { return life_.motion.destinationMove; }

    // ---- for the kinds: senses, target and the attack clock ----
    // Drops the target without leaving the current state.
    void ForgetTarget() { life_.senses.target.Reset(); }
    // Walking up to the target (the near circle has not caught it yet).
    bool IsApproaching() const { return life_.senses.flagGetCloseToTarget; }
    void SetApproaching(bool approaching) { life_.senses.flagGetCloseToTarget = approaching; }
    // Nothing between the body and the target at body height (set by CheckAllowAttackTarget).
    bool HasLineOfFire() const { return life_.senses.isAllowAttackTarget; }
    bool IsReadyAttack() const { return life_.senses.isReadyAttack; }
    void SetReadyAttack(bool ready) { life_.senses.isReadyAttack = ready; }
    float CloseUpRange() const { return life_.senses.closeUpRange; }
    // The close range becomes `range` and the near circle takes it as its radius.
    void UseCloseRange(float range);
    void RemoveNearbyVictim(BaseUnit* unit);
    float SinceLastAttack() const { return Now() - life_.senses.lastTimeAttack; }
    // The attack rate has passed since the last attack.
    bool CooldownReady() const { return SinceLastAttack() > stats.AttackRate(); }
    void MarkAttack() { life_.senses.lastTimeAttack = Now(); }
    void ResetAttackClock() { life_.senses.lastTimeAttack = 0; }

    // Loads the kind's asset of class T by `statsPathFormat` and the level.
    template <class T>
    void LoadStatsAs() {
        if (statsOverride_) {
            baseStats = statsOverride_;
            return;
        }
        if (settings_.statsPathFormat.empty()) return;
        baseStats = StatsAssets::Load<T>(StaticValue_FormatPath(settings_.statsPathFormat, level));
    }
    // The asset as the kind's own class; null when it is another.
    template <class T>
    const T* StatsAs() const {
        return dynamic_cast<const T*>(baseStats.get());
    }
    // The index of a per-map list (guns, knives) for the current mode: campaign by map number,
    // survival at random, else 0; past the end becomes 0.
    int IndexByMap(int count) const;
    // The map whose skin a new unit wears: the campaign's map number, a random map 1..3 in
    // survival, else 0 (none).
    int SkinMapNumber() const;

private:
    // What each life starts from, grouped by the part of the unit that owns it. Renewal (the
    // pool handing the unit out again) resets all of it at once.
    struct Life {
        // The life itself, its states, damage and death (BaseEnemy.cpp).
        EnemyPlacement placement;
        EnemyState state = EnemyState::None;
        bool isEffectMeleeWeapon = true;
        // Movement and the ground probes (BaseEnemyMotion.cpp).
        struct Motion {
            engine::Vector2 destinationMove{};
            bool isNotAllowMoveForward = false;
            bool isRunning = false;
            bool flagMove = true;
            bool flagJumpPassObstacle = false;
            float timeCountPatrol = 0;
            float timeChangePatrolPoint = 3;  // drawn at each renewal
        } motion;
        // Senses, the target and the attack clock (BaseEnemySenses.cpp).
        struct Senses {
            engine::Handle<BaseUnit> target;
            bool isReadyAttack = false;
            bool isAllowAttackTarget = false;
            bool flagGetCloseToTarget = false;
            float lastTimeAttack = 0;
            float closeUpRange = 2;  // drawn at each renewal
            std::vector<engine::Handle<BaseUnit>> nearbyVictims;
        } senses;
        // Looks: the hit flash (BaseEnemyLooks.cpp).
        struct Looks {
            bool isBlinkingEffect = false;
        } looks;
    };

    static std::string StaticValue_FormatPath(const std::string& format, int level);
    void SubscribeSkeleton();
    void BossDeath();

    EnemySettings settings_;
    Life life_;
    // Kept across lives.
    bool isFinalBoss_ = false;
    bool isInvisibleWhenActive_ = false;
    engine::Vector2 basePosition_{};
    std::string poolKey_;
    std::shared_ptr<const SO_BaseUnitStats> statsOverride_;
    // Parts are children of the enemy and live as long as it does, so they are held directly:
    // handles would read as gone each time the pool hands the enemy out again.
    engine::SkeletonAnimation* skeleton_ = nullptr;
    FarSensor* far_ = nullptr;
    NearSensor* near_ = nullptr;
    engine::GameObject *group_ = nullptr, *front_ = nullptr, *ground_ = nullptr, *body_ = nullptr, *foot_ = nullptr,
                       *effectStun_ = nullptr;
    UnitHolds holds_;
    bool subscribed_ = false;
    const EnemyKind* kind_ = nullptr;
};

}  // namespace game
