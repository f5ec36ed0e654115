/*
 * Puts a common shell around the concrete bosses: frame steps and animation callbacks arrive here
 * and reach the boss's own hooks only while it is alive. Renew resets the boss for a fight, and
 * SchedulePhase moves it from one attack to the next through a single named timer. Tween callbacks
 * do not use that timer, so WhileAlive gives them the same death check.
 */
#include "enemies/bosses/BaseBoss.h"

#include <nlohmann/json.hpp>

#include "enemies/bosses/BossPanel.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "units/CombatServices.h"

namespace game {

void BaseBoss::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    renewCanMove = engine::Read<bool>(f, "renewCanMove", renewCanMove);
    renewClearsTarget = engine::Read<bool>(f, "renewClearsTarget", renewClearsTarget);
    renewUpdatesPoints = engine::Read<bool>(f, "renewUpdatesPoints", renewUpdatesPoints);
}

void BaseBoss::Renew() {
    isDead = false;
    LoadScriptableObject();
    // The stats must be loaded before this line reads them, and the health panel is refreshed last
    // so that it shows the renewed health.
    if (baseStats) stats.Init(baseStats.get());
    MarkFinalBoss();
    SetStunnedByMelee(false);
    SetReadyAttack(false);
    isImmortal = false;
    ResetAttackClock();
    ClearState();
    if (gameObject()->parent() != nullptr) gameObject()->SetParent(nullptr, true);
    if (renewCanMove) SetMovement(true, CanJump());
    if (renewClearsTarget) ForgetTarget();
    if (renewUpdatesPoints) UpdateTransformPoints();
    UpdateHealthBar(false);
}

void BaseBoss::UpdateHealthBar(bool /*isAutoHide*/) {
    BossPanel& panel = BossPanel::Current();
    panel.SetIconBoss(id);
    panel.UpdateHP(HpPercent());
}

void BaseBoss::FrameStep() {
    if (isDead) return;
    BossStep();
}

void BaseBoss::HandleAnimationEvent(const std::string& eventName) {
    if (isDead) return;
    OnBossAnimationEvent(eventName);
}

void BaseBoss::HandleAnimationCompleted(const std::string& animation) {
    if (isDead) {
        BaseEnemy::HandleAnimationCompleted(animation);  // the death animation ends the boss
        return;
    }
    OnBossAnimationCompleted(animation);
}

void BaseBoss::SchedulePhase(std::function<void()> arm, float delay) {
    SetReadyAttack(false);
    // One timer name serves all phases, so a new request replaces one still waiting and two phases
    // cannot arm together.
    CancelInvoke(kInvokePhase);
    Invoke(kInvokePhase, delay, [this, arm = std::move(arm)] {
        if (isDead) return;
        SetReadyAttack(true);
        arm();
    });
}

std::function<void()> BaseBoss::WhileAlive(std::function<void()> fn) {
    // A tween may finish after the boss object is gone, so the callback holds a handle and tests
    // it before running fn, which may use the boss itself.
    engine::Handle<BaseUnit> self(this);
    return [self, fn = std::move(fn)] {
        BaseUnit* u = self.Get();
        if (u == nullptr || u->isDead) return;
        fn();
    };
}

void BaseBoss::SetKinematic(bool kinematic) {
    if (engine::Rigidbody2D* rb = Rigid()) {
        rb->SetIsKinematic(kinematic);
        // A kinematic body would otherwise keep drifting at its last velocity.
        if (kinematic) rb->SetVelocity({0, 0});
    }
}

void BaseBoss::Shake(float amount, float duration) { CombatServices::Current().AddShake(amount, duration); }

void BaseBoss::Sfx(const std::string& sound, float decibel) {
    if (!sound.empty()) CombatServices::Current().PlaySfx(sound, decibel);
}

}  // namespace game
