#pragma once
// What the helicopter and the bomber share: they fly (kinematic, no gravity), hum with their
// engine loop, are no melee targets, explode when they die and then fall and spin until they
// meet the ground, where they explode again. A wreck that misses the ground is still removed,
// once it has left the screen or after a while, and its engine stops with it.
#include <string>

#include "enemies/BaseEnemy.h"

namespace game {

class EnemyAircraft : public BaseEnemy {
public:
    static constexpr float kCrashForce = 10000;
    static constexpr float kCrashTorque = 30000;
    static constexpr float kCrashTimeout = 6;

    std::string soundMove = StaticValue_SoundPlaneMove();
    bool isCrashing = false;
    float crashTime = 0;

    void EnableAudioMove(bool isEnable);
    // The engine loop was started and not stopped since (whether or not a sound could play).
    bool IsEngineOn() const { return engineOn_; }

    void Renew() override;
    using BaseEnemy::Active;
    // The engine starts once the aircraft is shown (a hidden source does not play).
    void Active(int id, int level, engine::Vector2 position) override;
    void StartDie() override;
    void Deactive() override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;

protected:
    // The crash begins when the death animation ends: the wreck falls with a push and a spin.
    void StartCrash();
    void CrashOnGround();
    // Alive aircraft's own completions.
    virtual void OnFlyingAnimationCompleted(const std::string& /*animation*/) {}

private:
    static std::string StaticValue_SoundPlaneMove();
    bool engineOn_ = false;
};

}  // namespace game
