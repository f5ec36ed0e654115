#pragma once
// The player's soldier: steered by the stick, fired, jumped and switched by the on-screen
// buttons (as bus events), it runs, jumps, crouches, aims in five directions (straight, up,
// up-forward, down in the air, crouched), fires its normal, special or picked-up gun, throws
// grenades, takes hits, dies, is revived with a blinking immortality and strikes its victory pose.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "level/RunUnit.h"
#include "soldier/ImmortalSources.h"
#include "soldier/KillCombo.h"
#include "soldier/StickRules.h"
#include "soldier/WeaponSlots.h"
#include "units/BaseUnit.h"
#include "weapons/GunShooter.h"

namespace engine {
class SkeletonAnimation;
class BoxCollider2D;
class TrackEntry;
struct EventData;
}  // namespace engine

namespace game {

class BaseGun;
class BaseGrenade;
class BaseMeleeWeapon;
struct UnitDieData;

// Which way the arms point; each has its pose on the aim track.
enum class AimDirection { Straight, Up, UpForward, Down, Crouch };

class Devaz : public BaseUnit, public GunShooter, public IRunUnit {
public:
    static constexpr const char* FORMAT_PATH_BASE_STATS_DEVAZ = "Scriptable Object/Devaz/{0}/devaz_{0}_lv{1}";
    static constexpr float kCrouchBoxOffsetY = 0.4f, kCrouchBoxHeight = 0.6f;
    static constexpr float kStandBoxOffsetY = 0.63f, kStandBoxHeight = 1.09f;
    static constexpr float kLowHpFraction = 0.2f;
    static constexpr float kBlinkStep = 0.2f;
    static constexpr float kDeathSlowMotion = 3.5f;
    static constexpr float kGameEndDelayAfterVictory = 0.5f;
    static constexpr float kReviveByGemHp = 0.5f, kReviveByAdsHp = 0.3f;
    static constexpr float kMinHealthPickup = 500;
    static constexpr float kGroundCheckLift = 0.25f;

    // Authored tuning.
    engine::Vector2 moveForce{2.2f, 0};
    engine::Vector2 jumpForce{0, 9.5f};
    engine::Vector2 throwGrenadeDirection{0.7f, 0.7f};
    float throwForceValue = 6;
    float fallForceValue = 4;
    int layerMaskCheckObstacle = 0;  // ground and obstacles unless authored
    // Authored child points (names).
    std::string groundCheckName = "GroundCheck", groupWeaponName = "GroupWeapon";
    std::string spawnCrossBulletPointName = "CrossBulletPoint", throwGrenadePointName = "ThrowGrenadePoint";
    std::string straightAimPointName = "StraightAimPoint", upAimPointName = "UpAimPoint";
    std::string upForwardAimPointName = "UpForwardAimPoint", downAimPointName = "DownAimPoint";
    std::string crouchAimPointName = "CrouchAimPoint";
    // Animation, bone and event names.
    std::string crouch = "crouch", move = "move", jump = "jump", lookDown = "lookDown";
    std::string throwGrenade = "throwGrenade", victory = "victory", parachute = "parachute";
    std::string fallBackward = "fallBackward", idleInJet = "idleInJet";
    std::string idleRifle = "idleRifle", idlePistol = "idlePistol", shootRifle = "shootRifle",
                shootPistol = "shootPistol";
    std::string aimRifle = "aimRifle", aimPistol = "aimPistol", aimUp = "aimUp", aimUpForward = "aimUpForward",
                aimDown = "aimDown", aimCrouch = "aimCrouch";
    std::string knife = "knife", pan = "pan", guitar = "guitar";
    std::vector<std::string> dieAnimationNames{"die1", "die2"};
    std::string equipGunBoneName = "gunBone", equipMeleeWeaponBoneName = "meleeBone", aimBoneName = "aim";
    std::string effectWindBoneName = "windBone";
    std::string eventMeleeAttack = "meleeAttack", eventThrowGrenade = "throwGrenade";
    std::string soundGetItemDrop = "sfx_get_item", soundRevive = "sfx_revive", soundChangeWeapon = "sfx_change_gun",
                soundLowHp = "sfx_low_hp", soundGrenadeKill = "sfx_grenade_kill";

    // Permissions (other features switch them: the boat, stage scripts).
    bool enableAttack = true, enableMoving = true, enableJumping = true, enableAiming = true, enableCrouching = true,
         enableFlipX = true;

    // State.
    PlayerState state = PlayerState::Idle;
    bool isGrounded = false;
    StickReading stick;
    bool flagJump = false, flagLookDown = false, flagLookUp = false, flagSpawnCrossBullet = false;
    bool flagMeleeAttack = false, flagThrowGrenade = false, flagAnimVictory = false;
    bool isFiring = false, isAutoFire = false, isCooldownGrenade = false, isRenew = false;
    bool isLowHpWarning = false, isBlinkingEffect = false;
    // The boosters chosen before a campaign stage that act on this soldier (BoosterRules).
    bool isDamageBuffed = false, isSpeedBuffed = false, isCriticalBuffed = false;
    double lastTimeShoot = -1e9, lastTimeMeleeAttack = -1e9;
    float defaultReviveImmortalTime = 3;
    int countRevive = 0;
    engine::Vector2 lastDiePosition{};
    WeaponSlots weapons;
    KillCombo combo;
    ImmortalSources immortal;
    int numberOfGrenade = 0, grenadeId = -1, grenadeLevel = 1;
    float grenadeCooldown = 1.5f;
    float meleeAttackRate = 1;
    std::vector<engine::Handle<BaseUnit>> nearbyEnemies;
    // The enemies in reach when the swing began: the ones the blade meets.
    std::vector<engine::Handle<BaseUnit>> meleeWeaponVictims;

    // Counters of the run's result line.
    int shotsFired = 0;
    float damageTaken = 0;  // hit points lost this run

    // Derived.
    bool IsFacingRight() const override;
    // Turns him (skeleton and weapons) to face right or left, whatever the stick says.
    void SetLookDir(bool right);
    bool IsMoving() const override;
    AimDirection CurrentAim() const;
    BaseGun* CurrentGun() const;
    BaseMeleeWeapon* MeleeWeapon() const;
    engine::SkeletonAnimation* Skeleton() const;

    // Button reactions (bus events from the HUD).
    void TryJump();
    void SetFiring(bool held);
    void TryThrowGrenade();
    void TrySwitchGun();
    void OnToggleAutoFire();
    void OnSpecialGunOutOfAmmo();
    // Kills, pickups, support items.
    void OnKillUnit(const UnitDieData& data);
    void OnGetItemDrop(ItemDropType type, float value);
    void GetGunDrop(int gunId);
    void UnequipGunDrop();
    void OnReviveByGem();
    void OnReviveByAds();
    virtual void OnFinishStage(float delayEndGame);
    virtual void RestoreHP(float value, bool isFromItemDrop);
    void RestoreFullHp();
    // Melee reach: enemies that may be struck.
    void AddNearbyEnemy(BaseUnit* enemy);
    void RemoveNearbyEnemy(BaseUnit* enemy);

    // ---- Survival support items (DevazSupport.cpp) ----
    // The survival HUD's items reach him as bus events: a full heal, grenades, the bomb strike
    // (the survival mode drops the bombs) and the wave's booster. In a survival run the booster
    // adds one modifier that holds until the wave is complete; in a campaign stage it changes no
    // statistic.
    static constexpr float kSupportDamageShare = 0.15f;
    static constexpr float kSupportCriticalShare = 0.1f;
    static constexpr float kSupportSpeedShare = 0.2f;
    // The modifiers the survival booster of this wave added; the wave's end takes off exactly these.
    std::vector<ModifierData> survivalBoosterModifiers;
    virtual void OnUseSupportHP();
    virtual void OnUseSupportGrenade(int quantity);
    virtual void OnUseSupportBomb();
    virtual void OnUseSupportBooster(BoosterType type);
    virtual void OnCompleteSurvivalWave();
    // The modifier a survival booster of `type` adds (Damage, Critical, Speed); none for the others.
    static std::optional<ModifierData> SupportBoosterModifier(BoosterType type);
    // ---- end of the survival support items ----

    // Overridable steps of the soldier (the concrete character adds its skills).
    // The statistics step after the weapon's: in a campaign stage, the chosen boosters.
    virtual void CalculateBaseStatsIncrease();
    virtual void SwitchWeapon(WeaponType type);
    virtual AttackRecord GetMeleeWeaponAttackData();
    virtual AttackRecord GetGrenadeAttackData(const BaseGrenade& grenade);
    virtual float GetReviveImmortalDuration() const { return defaultReviveImmortalTime; }
    virtual void ReleaseGrenade();
    void Revive(float hpPercent, engine::Vector2 position);
    void SwitchState(PlayerState next);
    // Immortality from one more source, or one source less.
    void HoldImmortal(ImmortalSource source);
    void ReleaseImmortal(ImmortalSource source);

    // GunShooter.
    AttackRecord GetGunAttackData() override;
    bool IsFiring() const override { return isFiring; }
    bool IsUsingVerticalUp() const override { return stick.up; }
    bool IsUsingVerticalDown() const override { return stick.down; }
    bool IsGrounded() const override { return isGrounded; }

    // IRunUnit: the run freezes the soldier with every unit at death and stage end.
    UnitHolds& Holds() override { return holds_; }
    bool IsOutOfScreen() const override { return BaseUnit::IsOutOfScreen(); }
    void Deactive() override { BaseUnit::Deactive(); }

    // BaseUnit.
    void LoadScriptableObject() override;
    void ReloadStats() override;
    void AddModifier(const ModifierData& data) override;
    void RemoveModifier(const ModifierData& data) override;
    void ApplyModifier() override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void Die() override;
    void Renew() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void GetStun(float duration) override;
    void FallBackward(float duration) override;
    void HandleAnimationStart(const std::string& animation) override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;

    // Component.
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "Devaz"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Registers "Devaz" with the template loader.
    static void RegisterComponents();

protected:
    // Steps the concrete soldier (Devaz_0) builds its skills on.
    // A hit that is neither blocked nor evaded: feedback, the damage number, the hit points and
    // the bar, the low-health warning when `lowHpWarning`, and death at 0.
    void ReceiveHit(float damage, bool lowHpWarning);
    // A text at the body centre, font size 3.
    void ShowText(const std::string& text, engine::Color color);
    virtual engine::Coroutine CoroutineCooldownGrenade(float cooldown);

private:
    bool CanAct() const;
    void RegisterListeners();
    void Equip();
    engine::GameObject* MountWeapon(const std::string& templatePath, const std::string& bone);
    void ProcessInput();
    void LookUp();
    void LookDown();
    void StopLooking();
    void Attack() override;
    void UpdateAimPose();
    void UpdateFacing();
    void UpdateAimBone();
    void MoveStep();
    void JumpStep();
    void ResizeBody();
    void PlayIdle();
    void PlayDamageFeedback();
    void UpdateLowHpWarning();
    engine::Coroutine CoroutineImmortal(float duration);
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::EventData& e);

    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::BoxCollider2D> colliderBody_;
    engine::Handle<engine::GameObject> groundCheck_, groupWeapon_, crossPoint_, throwPoint_;
    engine::Handle<engine::GameObject> aimPoints_[5];
    std::vector<ModifierData> listModifier_;
    bool listenersRegistered_ = false;
    bool equipped_ = false;
    std::string idle_ = "idleRifle", shoot_ = "shootRifle", aim_ = "aimRifle";
    bool facingRight_ = true;
    UnitHolds holds_;
};

}  // namespace game
