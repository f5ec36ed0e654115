/*
 * Drives a melee creature whose strike is a window opened and closed by the body and used by a
 * separate arm component. Attack closes in on the target, then sets flagAttack and enables the arm
 * collider. EnemyMonkeyColliderArm reads that flag through its pointer to the monkey and passes on
 * the attack data. HandleAnimationCompleted closes the window, and Renew closes it too, so a
 * reused monkey does not start with a live arm.
 */
#include "enemies/EnemyMonkey.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemySensor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/UnitRegistry.h"

namespace game {

void EnemyMonkey::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    using engine::Read;
    punch = Read<std::string>(f, "punch", punch);
    smash = Read<std::string>(f, "smash", smash);
    idleNormal = Read<std::string>(f, "idleNormal", idleNormal);
    idleRoar = Read<std::string>(f, "idleRoar", idleRoar);
    eventPunch = Read<std::string>(f, "eventPunch", eventPunch);
    eventSmash = Read<std::string>(f, "eventSmash", eventSmash);
    // This name and the two bar names must be read before Awake, which looks the objects up by
    // them.
    colliderArmName = Read<std::string>(f, "colliderArm", colliderArmName);
    healthBarLeftName = Read<std::string>(f, "healthBarLeft", healthBarLeftName);
    healthBarRightName = Read<std::string>(f, "healthBarRight", healthBarRightName);
}

void EnemyMonkey::Awake() {
    // The parts are looked up before the base Awake so that whatever it calls finds them set. A
    // part that is not found stays null, and its users check for that.
    if (engine::GameObject* a = gameObject()->FindDescendant(colliderArmName)) arm_ = a->GetComponent<engine::Collider2D>();
    barLeft_ = gameObject()->FindDescendant(healthBarLeftName);
    barRight_ = gameObject()->FindDescendant(healthBarRightName);
    BaseEnemy::Awake();
}

void EnemyMonkey::SetCloseRange() {
    UseCloseRange(engine::Random::Gameplay().Range(0.7f, 1.2f));
}

void EnemyMonkey::FrameStep() {
    if (isDead) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

void EnemyMonkey::Attack() {
    if (State() != EnemyState::Attack) return;
    if (!HasLiveTarget()) {
        CancelCombat();
        return;
    }
    if (flagAttack) return;
    GetCloseToTarget();
    // A strike begins only once the approach is over; until then the cooldown is not even looked
    // at.
    if (IsApproaching()) return;
    if (CooldownReady()) {
        MarkAttack();
        flagAttack = true;
        if (arm_ != nullptr) arm_->SetEnabled(true);
        PlayAnimationMeleeAttack();
    }
}

void EnemyMonkey::PlayAnimationMeleeAttack() {
    // Either animation ends the strike, because HandleAnimationCompleted accepts both names.
    PlayOnce(kTrackAction, engine::Random::Gameplay().Range(0, 2) == 0 ? punch : smash);
}

void EnemyMonkey::PlayAnimationIdle() {
    // Idle can be asked for again and again; leaving a running loop alone keeps it from restarting
    // or being drawn anew.
    if (IsPlaying(kTrackBody, idleNormal) || IsPlaying(kTrackBody, idleRoar)) return;
    // With a target the normal idle is chosen without a draw, so a roar is started only when there
    // is none.
    if (Target() != nullptr || engine::Random::Cosmetic().Range(0, 2) == 0)
        PlayLoop(kTrackBody, idleNormal);
    else
        PlayLoop(kTrackBody, idleRoar);
}

void EnemyMonkey::HandleAnimationEvent(const std::string& eventName) {
    // The events only make the sound; the damage does not depend on them.
    if (!isDead && (eventName == eventPunch || eventName == eventSmash) && !Settings().soundAttack.empty())
        PlaySound(Settings().soundAttack);
}

void EnemyMonkey::HandleAnimationCompleted(const std::string& animation) {
    BaseEnemy::HandleAnimationCompleted(animation);
    // A monkey that dies in mid-strike skips this. The arm checks isDead itself, and Renew resets
    // the flag and the collider.
    if (!isDead && (animation == punch || animation == smash)) {
        flagAttack = false;
        if (arm_ != nullptr) arm_->SetEnabled(false);
        EmptyTrack(kTrackAction);
    }
}

void EnemyMonkey::Renew() {
    BaseEnemy::Renew();
    if (arm_ != nullptr) arm_->SetEnabled(false);
    flagAttack = false;
    SetMovement(CanMove(), true);
}

void EnemyMonkey::Active(const EnemySpawnData& spawnData) {
    BaseEnemy::Active(spawnData);
    SetMovement(true, true);
}

void EnemyMonkey::UpdateTransformPoints() {
    BaseEnemy::UpdateTransformPoints();
    engine::SpriteRenderer* bar = HealthBar();
    engine::GameObject* anchor = IsFacingRight() ? barRight_ : barLeft_;
    if (bar == nullptr || anchor == nullptr || bar->gameObject()->parent() == nullptr) return;
    // The bar's parent is moved, not the bar, so the bar keeps its own offset inside it.
    bar->gameObject()->parent()->transform().SetPosition(anchor->transform().position());
}

void EnemyMonkeyColliderArm::Awake() {
    engine::GameObject* root = gameObject()->root();
    // The monkey must sit on the topmost object. Otherwise the pointer stays null and the trigger
    // does nothing.
    monkey_ = root ? root->GetComponent<EnemyMonkey>() : nullptr;
}

void EnemyMonkeyColliderArm::OnTriggerEnter2D(engine::Collider2D& other) {
    if (monkey_ == nullptr || !monkey_->flagAttack || monkey_->isDead) return;
    engine::GameObject* root = other.gameObject()->root();
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return;
    UnitRegistry* reg = UnitRegistry::Current();
    // A tagged object that the registry does not know takes no damage.
    if (BaseUnit* u = reg ? reg->GetUnit(root) : nullptr) {
        AttackRecord a = monkey_->GetCurentAttackData();
        u->TakeDamage(*a);
    }
}

}  // namespace game
