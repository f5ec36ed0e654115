#pragma once
// The frame every final boss shares: a short renewal of its own (no sensors, patrol or zone),
// its health on the HUD's boss panel instead of a bar over its head, phases that arm after a
// fixed delay, the health bands, and a death that only the death animation may end. Each boss
// is a short file of its entrance, its phases and its parts.
#include <functional>
#include <string>

#include "enemies/BaseEnemy.h"

namespace game {

class BaseBoss : public BaseEnemy {
public:
    static constexpr float kPhaseDelay = 1;
    static constexpr float kRageThreshold = 0.5f;
    static constexpr const char* kInvokePhase = "BossPhase";

    // Which parts of the enemy base's renewal a boss keeps.
    bool renewCanMove = true;
    bool renewClearsTarget = true;
    bool renewUpdatesPoints = true;

    // The band tests, each named for how the boss uses it: "normal while above half" treats
    // exactly half as rage; "rage while below half" does not.
    bool IsNormalAboveHalf() const { return HpPercent() > kRageThreshold; }
    bool IsRageBelowHalf() const { return HpPercent() < kRageThreshold; }
    // A phase is armed: its wait is over and the boss acts on it.
    bool IsPhaseArmed() const { return IsReadyAttack(); }

    // BaseEnemy.
    void Renew() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void FrameStep() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    // Bosses are never stunned and never run the ordinary patrol or sensing.
    void GetStun(float /*duration*/) override {}
    void Configure(const engine::Json& fields) override;

protected:
    // The boss's own frame step, run only while alive.
    virtual void BossStep() = 0;
    virtual void OnBossAnimationEvent(const std::string& /*eventName*/) {}
    virtual void OnBossAnimationCompleted(const std::string& /*animation*/) {}
    // A phase step: not ready now; after `delay` ready again and `arm` sets the phase's flag.
    // Death stops the wait, so a dead boss never arms a phase.
    void SchedulePhase(std::function<void()> arm, float delay = kPhaseDelay);
    // Wraps a tween callback so that it does nothing once the boss is dead: a landing or a
    // charge still finishing after death must not replace the death animation.
    std::function<void()> WhileAlive(std::function<void()> fn);
    void SetKinematic(bool kinematic);
    static void Shake(float amount, float duration);
    static void Sfx(const std::string& sound, float decibel = 0);
    // Debug lines of the boss cycle; the shipped build writes none.
    static void DebugLog(std::string_view /*line*/) {}
};

}  // namespace game
