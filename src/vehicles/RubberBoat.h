#pragma once
// The rubber boat: the soldier sits on its seat while it drives itself forward or is steered
// with the stick, leaps on the jump button (the leap is in its jump clip, whose landing event
// comes back through AnimationEventTrigger), is thrown back by enemies, loses its rider's hit
// points on crashes, coasts to a halt while its rider is dead, and at a "Get out Vehicle" area
// glides to its stop point and lets the rider off.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"
#include "vehicles/Vehicle.h"

namespace engine {
class ClipAnimator;
class ParticleSystem;
}  // namespace engine

namespace game {

// The crash damages of a difficulty: Normal keeps what was authored.
struct CrashDamage {
    float obstacle = 30;
    float boss = 50;
    static CrashDamage For(Difficulty difficulty, CrashDamage authored);
};

class RubberBoat : public Vehicle {
public:
    static constexpr float kDriveSpeed = 180;  // the driving speed factor (not moveForce)
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kKnockSeconds = 1;
    static constexpr float kEnemyPush = 2.5f;
    static constexpr float kStopDistance = 0.1f;
    static constexpr float kIdleFade = 0.06f;
    static constexpr float kSoundDecibel = -15;
    static constexpr float kObstacleShake = 0.1f, kObstacleShakeSeconds = 1.0f;
    static constexpr float kReviveDriveDelay = 1, kReviveImmortalAfterDrive = 2;
    static constexpr float kEmergencyBrake = 5;

    // Authored (children by name; clips of the boat's clip animator).
    std::string moveSplashName = "MoveSplash", dropSplashName = "DropSplash", jumpSplashName = "JumpSplash";
    std::string moveAnimName = "move", jumpAnimName = "jump", idleAnimName = "idle", knockBackAnimName = "knockBack";
    std::string spawnHeroPositionName = "SpawnHeroPosition", playerStopPointName = "PlayerStopPoint";
    std::string soundMove = "sfx_boat_move", soundJump = "sfx_boat_jump";
    bool autoMove = false;
    float moveForce = 280;
    float obstacleCrashDamage = 30;
    float bossCrashDamage = 50;

    // State.
    bool breakMove = false;
    bool isJumping = false;
    bool isKnocking = false;
    float timerKnocking = 0;
    bool isEmergencyStop = false;

    // Vehicle.
    BaseUnit* Player() const override { return player_.Get(); }
    void GetIn(BaseUnit& rider) override;
    void GetOut() override;
    void Idle() override;

    void StartMove();
    void BoatTriggerWater();
    void EmergencyStop();
    // The seat (the rider's parent and revive point) and the point the ride ends on.
    engine::GameObject* SpawnHeroPosition() const { return seat_.Get(); }
    engine::GameObject* PlayerStopPoint() const { return stopPoint_.Get(); }
    void SetPlayerStopPoint(engine::GameObject* point);

    // BaseUnit.
    float HpPercent() const override;
    bool IsFacingRight() const override;
    void Move() override;
    void Jump() override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void Renew() override;
    void AddForce(engine::Vector2 direction, float force,
                  engine::ForceMode2D mode = engine::ForceMode2D::Force) override;

    // Component.
    void Configure(const engine::Json& fields) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "RubberBoat"; }

private:
    void Steer(float step);
    void KeepRevivePoint();
    void PlayClip(const std::string& name);
    void StartSplash(engine::ParticleSystem* splash);
    void StopSplash(engine::ParticleSystem* splash, bool clear = false);
    engine::Coroutine ReviveSequence();

    engine::ClipAnimator* anim_ = nullptr;
    engine::ParticleSystem* moveSplash_ = nullptr;
    engine::ParticleSystem* dropSplash_ = nullptr;
    engine::ParticleSystem* jumpSplash_ = nullptr;
    engine::Handle<engine::GameObject> seat_, stopPoint_;
    engine::Handle<BaseUnit> player_;
    bool setUp_ = false;
};

}  // namespace game
