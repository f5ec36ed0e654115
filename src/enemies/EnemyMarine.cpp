/*
 * Runs a scripted entrance and then a walk-and-strike loop. The entrance is a chain of callbacks:
 * FadeInDone plays the jump, the end of the jump starts the rise, and the end of the rise sets
 * isAppearDone, without which Attack does nothing. From then on FrameStep calls Attack whenever he
 * is ready. flagAttack holds him from the start of a strike until its animation completes, and the
 * animation event in between deals the damage.
 */
#include "enemies/EnemyMarine.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "units/UnitRegistry.h"

namespace game {

void EnemyMarine::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    jumpForward = engine::Read<std::string>(f, "jumpForward", jumpForward);
}

void EnemyMarine::Start() {
    BaseEnemy::Start();
    RegisterListener<EventID::BossSubmarineDie>(this, [this] {
        // One that is already inactive is left alone, so the event does not deactivate him a
        // second time.
        if (gameObject()->activeInHierarchy()) Deactive();
    });
}

void EnemyMarine::Active(int level_, engine::Vector2 position, float underWater) {
    Active(id, level_, position);
    // Setting this after activation is early enough: it is read only when the jump animation has
    // ended.
    underWaterY = underWater;
}

void EnemyMarine::Renew() {
    BaseEnemy::Renew();
    ActiveSensor(false);
    isAppearDone = flagAttack = false;
    // Set after the base Renew so that these values stand; the end of the rise clears the
    // immortality.
    isImmortal = true;
}

// The caller's duration is ignored; the fade takes kFadeIn.
void EnemyMarine::FadeIn(float) { BaseEnemy::FadeIn(kFadeIn); }

void EnemyMarine::FadeInDone() { PlayOnce(kTrackBody, jumpForward); }

void EnemyMarine::ShowColliders(bool show) {
    if (engine::GameObject* b = bodyColliderObject()) b->SetActive(show);
    if (engine::GameObject* f = footColliderObject()) f->SetActive(show);
}

void EnemyMarine::HandleAnimationCompleted(const std::string& animation) {
    BaseEnemy::HandleAnimationCompleted(animation);
    if (isDead) return;
    if (animation == jumpForward) {
        PlayAnimationIdle();
        // With a kinematic body and no colliders, gravity and contacts cannot disturb the tween.
        // Its completion puts both back before he may fight.
        if (engine::Rigidbody2D* rb = Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        ShowColliders(false);
        engine::Tweens::MoveY(gameObject(), underWaterY, kRiseTime).OnComplete([this] {
            if (engine::Rigidbody2D* rb = Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
            ShowColliders(true);
            isAppearDone = true;
            SetReadyAttack(true);
            isImmortal = false;
        });
    } else if (animation == Settings().meleeAttack) {
        flagAttack = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemyMarine::FrameStep() {
    if (!isDead && IsReadyAttack()) Attack();
}

bool EnemyMarine::IsTargetInCloseRange() const {
    BaseUnit* t = Target();
    if (t == nullptr) return false;
    // Feet to feet: measured from the body centre the soldier would always be out of reach of
    // a marine standing against him.
    engine::Vector2 d = transform().position() - t->transform().position();
    // The first limit is a squared distance, so the reach is about 1.14 units: an offset of (1,
    // 0.5) gives 1.25 and passes, (1.1, 0.4) gives 1.37 and fails.
    return d.SqrMagnitude() < 1.3f && std::fabs(d.y) < 1.2f;
}

void EnemyMarine::Attack() {
    if (State() != EnemyState::Attack || !isAppearDone) return;
    if (!HasLiveTarget()) {
        CancelCombat();
        return;
    }
    // While a strike plays he neither turns, walks nor starts another.
    if (flagAttack) return;
    UpdateDirection();
    if (IsTargetInCloseRange()) {
        if (CooldownReady()) {
            MarkAttack();
            PlayAnimationIdle();
            StopMoving();
            flagAttack = true;
            PlayOnce(kTrackAction, Settings().meleeAttack);
        }
    } else {
        PlayAnimationMove();
        Move();
    }
}

void EnemyMarine::HandleAnimationEvent(const std::string& eventName) {
    // The range is tested again at the moment of the blow, so a target who has stepped away since
    // the strike began is not hurt. Passing the test also means Target() is not null, which the
    // lines below rely on.
    if (isDead || eventName != Settings().eventMeleeAttack || !IsTargetInCloseRange()) return;
    BaseUnit* t = Target();
    engine::GameObject* root = t->gameObject()->root();
    UnitRegistry* reg = UnitRegistry::Current();
    if (root->CompareTag(StaticValue::TAG_PLAYER) && reg && reg->GetUnit(root) == t) {
        AttackRecord a = GetCurentAttackData();
        t->TakeDamage(*a);
    }
}

}  // namespace game
