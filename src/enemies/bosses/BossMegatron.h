#pragma once
// The walker boss: drops into the arena, waits for the introduction panel, then cycles volleys,
// stamp series and leaps that crash down near the soldier; a phase never follows itself.
#include <string>

#include "enemies/bosses/BaseBoss.h"

namespace game {

class BossMegatronColliderGround;

class BossMegatron : public BaseBoss {
public:
    static constexpr float kSmashRange = 3.5f;
    static constexpr float kEntranceDelay = 0.5f, kEntranceTime = 0.4f;
    static constexpr float kFlyHeight = 8, kFlyTime = 2;
    static constexpr float kLandingSpread = 2, kLandingEdgeMargin = 2;
    static constexpr float kLandingDelay = 0.85f, kLandingTime = 0.4f;
    static constexpr float kFootDamageFactor = 0.8f;
    static constexpr float kSkin50 = 0.5f, kSkin25 = 0.25f;

    // Authored.
    std::string headName = "Head", footName = "FootHitZone", colliderCheckGroundName = "ColliderCheckGround";
    std::string muzzlePointName = "MuzzlePoint", dustMoveName = "DustMove";
    std::string effectWarningPointName = "EffectWarningPoint", effectTrailFireName = "EffectTrailFire";
    std::string bulletPrefab = "Boss/bullet_boss_megatron", muzzlePrefab;
    std::string idleToShoot = "idle_to_shoot", jumpToIdle = "jump_to_idle", jumpAttack = "jump_attack",
                landing = "landing";
    std::string skin25 = "skin25", skin50 = "skin50", skin100 = "skin100";
    std::string eventFootStep = "footstep", eventActiveTrail = "trail", eventFly = "fly";
    std::string soundAppear, soundMove, soundShoot, soundPreSmash, soundSmash, soundJump, soundGrounded;

    // State.
    bool flagMovingEntrance = true;
    bool flagSmash = false, flagShoot = false, flagJump = false;
    int countShoot = 0, totalBulletShoot = 0, countSmash = 0, totalSmash = 0;
    // The stamp's damage zone is live; each new stamp renews the zone's victims.
    bool IsSmashing() const { return isSmashing_; }
    int SmashIndex() const { return smashIndex_; }
    // Where the last leap came down (the warning marker's x).
    float lastLandingX = 0;

    engine::GameObject* head() const { return head_; }
    engine::GameObject* foot() const { return foot_; }
    BossMegatronColliderGround* colliderCheckGround() const { return ground_; }
    engine::GameObject* effectWarningPoint() const { return warning_; }
    engine::GameObject* effectTrailFire() const { return trail_; }

    // Phases.
    void Entrance();
    void ViewInfoBossDone();
    void ActiveShoot();
    void ActiveSmash();
    void ActiveJump();
    void Landing();
    void ReleaseBullet();
    // The landing x for a target at `targetX` and a random offset, kept 2 inside the camera's
    // edge markers when there are any.
    static float LandingX(float targetX, float offset);

    // BaseEnemy.
    void Awake() override;
    void Start() override;
    void LoadScriptableObject() override;
    void Renew() override;
    using BaseBoss::TakeDamage;
    void TakeDamage(AttackData& attackData) override;
    void UpdateDirection() override;
    void Attack() override;
    void PlayAnimationMeleeAttack() override;
    void HandleAnimationStart(const std::string& animation) override;
    void Configure(const engine::Json& fields) override;

protected:
    void BossStep() override;
    void OnBossAnimationEvent(const std::string& eventName) override;
    void OnBossAnimationCompleted(const std::string& animation) override;

private:
    void SetSmashing(bool on);
    void ShowPart(engine::GameObject* part, bool on);
    void PlayDust();
    engine::GameObject *head_ = nullptr, *foot_ = nullptr, *warning_ = nullptr, *trail_ = nullptr,
                       *muzzlePoint_ = nullptr, *dust_ = nullptr, *muzzle_ = nullptr;
    BossMegatronColliderGround* ground_ = nullptr;
    bool isSmashing_ = false;
    int smashIndex_ = 0;
    bool startSubscribed_ = false;
};

}  // namespace game
