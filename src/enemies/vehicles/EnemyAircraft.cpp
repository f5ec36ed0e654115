/*
 * Carries flying enemies from engine sound to wreck. Renewing makes the body kinematic, and while
 * the unit lives its finished animations go to the flying handler. After death, the end of a die
 * animation hands the body to physics, and the wreck falls until it meets the ground, leaves the
 * screen or times out. Renewing also clears the crash, so the same object can fly again.
 */
#include "enemies/vehicles/EnemyAircraft.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/CombatServices.h"

namespace game {

std::string EnemyAircraft::StaticValue_SoundPlaneMove() { return StaticValue::SOUND_SFX_PLANE_MOVE; }

void EnemyAircraft::Configure(const engine::Json& f) {
    BaseEnemy::Configure(f);
    soundMove = engine::Read<std::string>(f, "soundMove", soundMove);
}

void EnemyAircraft::EnableAudioMove(bool isEnable) {
    // Recorded even when there is no audio source to play.
    engineOn_ = isEnable;
    engine::AudioSource* a = Audio();
    if (a == nullptr) return;
    if (isEnable) {
        // A clip already on the source is kept, along with its own loop setting.
        if (a->clip.empty()) {
            a->clip = soundMove;
            a->loop = true;
        }
        a->Play();
    } else {
        a->Stop();
    }
}

void EnemyAircraft::Renew() {
    BaseEnemy::Renew();
    SetStunnedByMelee(false);
    isCrashing = false;
    crashTime = 0;
    // A crash leaves the body turned, moving and under physics, so all three are put back before
    // the next flight.
    transform().SetRotation(0);
    if (engine::Rigidbody2D* rb = Rigid()) {
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void EnemyAircraft::Active(int id_, int level_, engine::Vector2 position) {
    BaseEnemy::Active(id_, level_, position);
    if (!isDead) EnableAudioMove(true);
}

void EnemyAircraft::StartDie() {
    BaseEnemy::StartDie();
    CombatServices& s = CombatServices::Current();
    s.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().position3());
    s.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

void EnemyAircraft::HandleAnimationCompleted(const std::string& animation) {
    if (!isDead) {
        OnFlyingAnimationCompleted(animation);
        return;
    }
    // The crash check keeps a die animation that completes again from restarting the fall and its
    // timer.
    if (!isCrashing && std::find(Settings().dieAnimationNames.begin(), Settings().dieAnimationNames.end(), animation) !=
                           Settings().dieAnimationNames.end())
        StartCrash();
}

void EnemyAircraft::StartCrash() {
    isCrashing = true;
    crashTime = 0;
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    rb->SetIsKinematic(false);
    rb->SetGravityScale(1);
    // A random point on the unit sphere, seen from the side.
    auto& rnd = engine::Random::Gameplay();
    // The sphere point's depth weakens the push: z = 0.8 leaves 0.6 of the force.
    float z = rnd.Range(-1.0f, 1.0f);
    engine::Vector2 ring = rnd.OnUnitCircle() * std::sqrt(std::max(0.0f, 1 - z * z));
    rb->AddForce(ring * kCrashForce);
    rb->AddTorque(kCrashTorque);
}

void EnemyAircraft::Update() {
    BaseEnemy::Update();
    // Checked after the base update, which may have switched the object off.
    if (!isCrashing || !gameObject()->activeInHierarchy()) return;
    crashTime += engine::Time::deltaTime();
    bool below = false;
    // Without screen edges this test stays false, and the timeout or the off-screen check ends the
    // fall.
    if (auto edges = CombatServices::Current().Edges())
        below = transform().position().y < edges->bottom - kOffScreenMargin;
    if (crashTime >= kCrashTimeout || below || IsOutOfScreen()) Deactive();
}

void EnemyAircraft::CrashOnGround() {
    // Ground touched before the fall begins does nothing. Deactive clears the flag, so a second
    // contact in the same fall does not explode again.
    if (!isCrashing) return;
    CombatServices& s = CombatServices::Current();
    s.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().position3());
    s.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    Deactive();
}

void EnemyAircraft::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isDead && collision.collider != nullptr &&
        collision.collider->gameObject()->layer() == StaticValue::LAYER_GROUND())
        CrashOnGround();
}

// The counterpart of the collision handler, for ground met as a trigger.
void EnemyAircraft::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isDead && other.gameObject()->layer() == StaticValue::LAYER_GROUND()) CrashOnGround();
}

void EnemyAircraft::Deactive() {
    // Makes repeated calls harmless, since several paths can end the same crash.
    if (!gameObject()->activeSelf()) return;
    isCrashing = false;
    EnableAudioMove(false);
    if (engine::Rigidbody2D* rb = Rigid()) {
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    BaseEnemy::Deactive();
}

}  // namespace game
