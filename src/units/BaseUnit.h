#pragma once
// Every combatant of a stage: the soldier, enemies and bosses, destructible scenery, the boat.
// The base holds the live statistics, the per-life flags and the child points, and gives the
// hooks each kind overrides. The damage contract: an attacker builds an AttackData and calls
// the victim's TakeDamage(attackData); plain TakeDamage(damage) carries no attacker.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "units/AttackData.h"
#include "units/ModifierData.h"
#include "units/UnitStats.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BaseUnit : public engine::Component {
public:
    std::shared_ptr<const SO_BaseUnitStats> baseStats;  // the kind-and-level asset (shared)
    UnitStats stats;
    int id = 0;
    int level = 1;
    bool isDead = false;
    bool isImmortal = false;
    bool isStun = false;
    bool isKnockBack = false;
    bool isOnVehicle = false;
    float healthBarSizeX = 0;
    std::vector<std::string> soundDie;  // sound names; one is picked at random on death

    // Child points, found by name at creation (template fields "bodyCenterPoint", "aimPoint",
    // "showDamagePoint", "healthBar"); a missing body centre or aim point falls back to the unit.
    std::string bodyCenterPointName = "BodyCenterPoint";
    std::string aimPointName = "AimPoint";
    std::string showDamagePointName = "ShowDamagePoint";
    std::string healthBarName;

    // Not overridable.
    engine::Rigidbody2D* Rigid() const { return rigid_.Get(); }
    engine::Transform& BodyCenterPoint() const;
    engine::Transform& AimPoint() const;
    engine::Transform* ShowDamagePoint() const;
    engine::SpriteRenderer* HealthBar() const;
    engine::AudioSource* Audio() const;
    bool IsDisableAction() const { return isStun || isKnockBack; }
    // Neither stunned nor frozen with every unit (death, stage end): the unit may think.
    bool CanThink() const;
    // Calls `callback` after `wait` seconds of game time, unless the unit is deactivated first.
    void DelayAction(std::function<void()> callback, float wait);

    // Overridable, in the order of the family's operations.
    virtual float HpPercent() const;
    virtual bool IsMoving() const { return isMoving_; }
    virtual void SetIsMoving(bool moving) { isMoving_ = moving; }
    virtual bool IsFacingRight() const { return false; }
    virtual void EffectTakeDamage() {}
    virtual void LoadScriptableObject() {}
    virtual void StopMoving();
    virtual void Idle() {}
    virtual void Move() {}
    virtual void UpdateDirection() {}
    virtual void Jump() {}
    virtual void Attack() {}
    virtual void Die();
    virtual void ApplyDebuffs(AttackData& /*attackData*/) {}
    virtual void PlaySound(std::string_view clip);
    virtual void PlaySoundDie();
    virtual void ShowTextDamageTaken(const AttackData& attackData);
    virtual void ShowTextDamageTaken(float damage);
    virtual void HandleAnimationStart(const std::string& /*animation*/) {}
    virtual void HandleAnimationEvent(const std::string& /*eventName*/) {}
    virtual void HandleAnimationCompleted(const std::string& /*animation*/) {}
    virtual void AvoidSlideOnInclinedPlane() {}
    virtual void AddModifier(const ModifierData& /*data*/) {}
    virtual void RemoveModifier(const ModifierData& /*data*/) {}
    virtual void ApplyModifier() {}
    virtual void ReloadStats() {}
    virtual void TakeDamage(AttackData& /*attackData*/) {}
    virtual void TakeDamage(float /*damage*/) {}
    virtual void Renew();
    virtual void AddForce(engine::Vector2 direction, float force,
                          engine::ForceMode2D mode = engine::ForceMode2D::Force);
    virtual void Active(int id, int level, engine::Vector2 position);
    virtual void Deactive();
    virtual void UpdateHealthBar(bool /*isAutoHide*/) {}
    virtual void ActiveHealthBar(bool isActive);
    virtual void SetTarget(BaseUnit* /*unit*/) {}
    // A plain record of this unit: its damage, no area, not critical, NormalGun, id -1.
    virtual AttackRecord GetCurentAttackData();
    // Beyond the camera's edge markers by more than 0.5 on any side.
    virtual bool IsOutOfScreen() const;
    virtual void GetStun(float /*duration*/) {}
    virtual void FallBackward(float /*duration*/) {}

    // Takes the authored fields of the template entry.
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BaseUnit"; }
    // The at-creation hook: body, sound source, child points, health bar width.
    void Awake() override;

protected:
    static constexpr float kOffScreenMargin = 0.5f;

private:
    engine::Handle<engine::Rigidbody2D> rigid_;
    engine::Handle<engine::AudioSource> audioSource_;
    engine::Handle<engine::GameObject> bodyCenterPoint_, aimPoint_, showDamagePoint_, healthBar_;
    bool isMoving_ = false;
};

}  // namespace game
