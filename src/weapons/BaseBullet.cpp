/*
 * Takes a pooled projectile from release to impact and back. Active stores the attack record and
 * places the object, Update moves it and tests for expiry, and a trigger contact deals the damage,
 * shows the effect and ends the flight. These paths share inFlight_: PlaceAndShow sets it and
 * Deactive clears it, so one flight puts the object in the pool once. The tag is chosen from the
 * record's attacker, and it decides whom OnContact can hurt, so the record must be stored before
 * SetTagAndLayer runs.
 */
#include "weapons/BaseBullet.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "weapons/ProjectilePools.h"
#include "weapons/VictimRules.h"

namespace game {

void BaseBullet::Configure(const engine::Json& fields) {
    isTrackingLifeTime = engine::Read<bool>(fields, "isTrackingLifeTime", isTrackingLifeTime);
    isDeactiveWhenOutScreen = engine::Read<bool>(fields, "isDeactiveWhenOutScreen", isDeactiveWhenOutScreen);
    lifeTime = engine::ReadAmount(fields, "lifeTime", lifeTime);
    maxLifeTime = engine::ReadAmount(fields, "maxLifeTime", maxLifeTime);
    moveSpeed = engine::ReadAmount(fields, "moveSpeed", moveSpeed);
    if (auto it = fields.find("hitEffect"); it != fields.end()) {
        // A name that does not parse leaves the current effect in place.
        if (auto e = ParseEnum<EffectObjectName>(it->get<std::string>())) impact.effect = *e;
    }
    impact.shakeAmount = engine::Read<float>(fields, "shakeAmount", impact.shakeAmount);
    impact.shakeDuration = engine::ReadAmount(fields, "shakeDuration", impact.shakeDuration);
    impact.sound = engine::Read<std::string>(fields, "hitSound", impact.sound);
}

void BaseBullet::Awake() {
    rigid_ = engine::Handle<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

engine::Rigidbody2D* BaseBullet::Rigid() const {
    return rigid_.Get();
}

void BaseBullet::Update() {
    if (!inFlight_) return;
    Move();
    // Move is virtual and may end the flight itself; the second test keeps the expiry checks off a
    // projectile already handed to the pool.
    if (inFlight_) TrackingDeactive();
}

void BaseBullet::Move() {
    transform().Translate(transform().right() * (moveSpeed * engine::Time::deltaTime()));
}

bool BaseBullet::IsBeyondScreen(float margin) const {
    auto edges = CombatServices::Current().Edges();
    // Without known camera edges nothing counts as off screen, which leaves the lifetime limits to
    // end the flight.
    if (!edges) return false;
    engine::Vector2 p = transform().position();
    // Below the screen too: a shot fired down through a gap would otherwise fall for ever.
    return p.x < edges->left - margin || p.x > edges->right + margin || p.y > edges->top + margin ||
           p.y < edges->bottom - margin;
}

void BaseBullet::TrackingDeactive() {
    float dt = engine::Time::deltaTime();
    // Two clocks run side by side, and this one counts only in survival with tracking on. With the
    // defaults of 2 and 8, a tracked shot lasts at most about two seconds there and eight in other
    // modes. A maxLifeTime of zero or less turns the second limit off.
    if (isTrackingLifeTime && CombatServices::Current().Mode() == GameMode::Survival) {
        timerLifeTime += dt;
        if (timerLifeTime >= lifeTime) {
            timerLifeTime = 0;
            Deactive();
            return;
        }
    }
    timerAlive += dt;
    if (maxLifeTime > 0 && timerAlive >= maxLifeTime) {
        Deactive();
        return;
    }
    if (isDeactiveWhenOutScreen && IsBeyondScreen(kScreenMargin)) Deactive();
}

bool BaseBullet::IsPlayerBullet() const {
    return gameObject()->CompareTag(StaticValue::TAG_BULLET_DEVAZ);
}
bool BaseBullet::IsEnemyBullet() const {
    return gameObject()->CompareTag(StaticValue::TAG_BULLET_ENEMY);
}

bool BaseBullet::IsOwnSide(const engine::Collider2D& other) const {
    // The shooter test comes first and covers solid colliders as well as triggers, so a shot
    // passes through whatever shares its shooter's root.
    const engine::GameObject* root = VictimRules::Root(other.gameObject());
    if (attackData) {
        if (BaseUnit* shooter = attackData->Attacker(); shooter && VictimRules::Root(shooter->gameObject()) == root)
            return true;
    }
    // Other projectiles, zone triggers and sensors that hold no victim are passed through.
    if (!other.isTrigger()) return false;
    // Solid colliders have already counted as contacts above. A projectile without the enemy tag
    // is tested with PlayerSide, even if it has no side at all.
    BaseUnit* victim =
        IsEnemyBullet() ? VictimRules::EnemySide(other.gameObject()) : VictimRules::PlayerSide(other.gameObject());
    return victim == nullptr;
}

void BaseBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!inFlight_ || IsOwnSide(other)) return;
    OnContact(other);
}

void BaseBullet::OnContact(engine::Collider2D& other) {
    // Damage needs a record, a side tag and a victim. When one is missing, as on a wall, the
    // projectile still shows its hit effect and ends its flight.
    if (attackData) {
        if (IsPlayerBullet()) {
            if (BaseUnit* victim = VictimRules::PlayerSide(other.gameObject())) victim->TakeDamage(*attackData);
        } else if (IsEnemyBullet()) {
            if (BaseUnit* victim = VictimRules::EnemySide(other.gameObject())) {
                victim->TakeDamage(*attackData);
                EventDispatcher::Instance().PostEvent<EventID::EnemyShootHitPlayer>(this, *attackData);
            }
        }
    }
    SpawnHitEffect();
    Deactive();
}

void BaseBullet::SpawnHitEffect() {
    CombatServices& services = CombatServices::Current();
    if (impact.effect != EffectObjectName::None) services.SpawnParticleEffect(impact.effect, transform().position3());
    if (impact.shakeAmount > 0) services.AddShake(impact.shakeAmount, impact.shakeDuration);
    if (!impact.sound.empty()) services.PlaySfx(impact.sound, 0);
}

void BaseBullet::SetTagAndLayer() {
    if (!attackData) return;
    BaseUnit* attacker = attackData->Attacker();
    engine::GameObject* go = gameObject();
    // The side follows the attacker's tag. A null attacker or one with another tag ends in the
    // last branch, which gives the projectile no side.
    if (attacker != nullptr && attacker->gameObject()->CompareTag(StaticValue::TAG_PLAYER)) {
        go->SetTag(StaticValue::TAG_BULLET_DEVAZ);
        go->SetLayer(StaticValue::LAYER_BULLET_DEVAZ());
    } else if (attacker != nullptr && attacker->gameObject()->CompareTag(StaticValue::TAG_ENEMY)) {
        go->SetTag(StaticValue::TAG_BULLET_ENEMY);
        go->SetLayer(StaticValue::LAYER_BULLET_ENEMY());
    } else {
        go->SetTag(StaticValue::TAG_NONE);
        go->SetLayer(StaticValue::LAYER_DEFAULT);
    }
}

void BaseBullet::PlaceAndShow(const engine::Transform& releasePoint, engine::GameObject* parent) {
    engine::Vector2 pos = releasePoint.position();
    float rot = releasePoint.rotation();
    engine::GameObject* go = gameObject();
    go->SetParent(parent, true);
    // A pooled object can carry over state from its last flight, so flip, depth and timerAlive are
    // reset here; timerLifeTime was cleared by Deactive.
    transform().SetLocalFlip(false);
    transform().SetPosition(pos);
    transform().SetRotation(rot);
    transform().SetLocalZ(0);
    timerAlive = 0;
    inFlight_ = true;
    // Shown last, with the position and inFlight_ already set, so a contact raised by the
    // activation is neither dropped nor handled at the old place.
    go->SetActive(true);
}

void BaseBullet::Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                        engine::GameObject* parent) {
    attackData = std::move(attack);
    moveSpeed = speed;
    SetTagAndLayer();
    PlaceAndShow(releasePoint, parent);
}

void BaseBullet::Deactive() {
    timerLifeTime = 0;
    if (!inFlight_) return;
    // Cleared before hiding and storing, so a nested or repeated call stops at the test above and
    // the object is not stored twice.
    inFlight_ = false;
    gameObject()->SetActive(false);
    if (engine::Scene* s = gameObject()->scene()) {
        s->Service<ProjectilePools>().Store(this);
    }
}

void BaseBullet::TurnToward(engine::Vector2 direction, float maxDelta) {
    engine::Vector2 right = transform().right();
    engine::Vector2 want = direction.Normalized();
    engine::Vector2 delta = want - right;
    float len = delta.Magnitude();
    // The step is a distance between unit vectors, not an angle. From (1, 0) toward (0, 1) with
    // maxDelta 0.5, next is about (0.65, 0.35), a turn of roughly 29 degrees. A target within
    // reach, or almost equal to the present heading, is taken as it is.
    engine::Vector2 next = len <= maxDelta || len < 1e-6f ? want : right + delta * (maxDelta / len);
    // Turning straight back can land on the zero vector, as from (1, 0) toward (-1, 0) with
    // maxDelta 1. That has no direction, so the heading is kept.
    if (next.SqrMagnitude() < 1e-10f) return;
    transform().SetRotation(std::atan2(next.y, next.x) * engine::kRad2Deg);
}

}  // namespace game
