#pragma once
// A creature that punches and smashes. Its damage comes only from its arm: a trigger enabled
// while a strike is under way, hitting the soldier once each time he enters it.
#include "enemies/BaseEnemy.h"

namespace game {

class EnemyMonkey : public BaseEnemy {
public:
    std::string punch = "punch", smash = "smash", idleNormal = "idle_normal", idleRoar = "idle_roar";
    std::string eventPunch = "punch", eventSmash = "smash";
    std::string colliderArmName = "Arm", healthBarLeftName = "HealthBarLeft", healthBarRightName = "HealthBarRight";
    bool flagAttack = false;
    bool IsAttacking() const { return flagAttack; }
    engine::Collider2D* colliderArm() const { return arm_; }
    void Awake() override;
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void Renew() override;
    void FrameStep() override;
    void Active(const EnemySpawnData& spawnData) override;
    using BaseEnemy::Active;
    void SetCloseRange() override;
    void PlayAnimationMeleeAttack() override;
    void PlayAnimationIdle() override;
    void UpdateTransformPoints() override;
    void Configure(const engine::Json& fields) override;

private:
    engine::Collider2D* arm_ = nullptr;
    engine::GameObject *barLeft_ = nullptr, *barRight_ = nullptr;
};

// The monkey's arm: hands the soldier who enters it during a strike the monkey's attack.
class EnemyMonkeyColliderArm : public engine::Component {
public:
    EnemyMonkey* monkey() const { return monkey_; }
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "EnemyMonkeyColliderArm"; }

private:
    EnemyMonkey* monkey_ = nullptr;
};

}  // namespace game
