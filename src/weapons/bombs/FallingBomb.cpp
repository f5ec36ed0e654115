/*
 * Runs a dropped bomb from placement to blast. Active resets a possibly reused bomb and shows it;
 * then either a contact leads to Explode, or TrackingDeactive retires it for age or for leaving
 * the screen below. Both ends go through Deactive.
 */
#include "weapons/bombs/FallingBomb.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "weapons/VictimRules.h"

namespace game {

void FallingBomb::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    StaticValue::Init();  // the game's layer names
    layerVictim = engine::ReadLayerMask(fields, "layerVictim", layerVictim);
}

void FallingBomb::Active(engine::Vector2 position, float damage_, engine::GameObject* parent) {
    damage = damage_;
    // The blast uses the plain damage figure, so a record from an earlier use must not linger.
    attackData.reset();
    moveSpeed = 0;
    engine::GameObject* go = gameObject();
    go->SetTag(StaticValue::TAG_BULLET_DEVAZ);
    go->SetLayer(StaticValue::LAYER_BULLET_DEVAZ());
    go->SetParent(parent, true);
    transform().SetLocalFlip(false);
    transform().SetRotation(0);
    transform().SetPosition(position);
    transform().SetLocalZ(0);
    timerAlive = 0;
    // A reused bomb may still carry the speed and spin of its last fall; both are cleared so that
    // each drop starts from rest.
    if (engine::Rigidbody2D* body = Rigid(); body != nullptr && body->HasBody()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    PlaceAndShow(transform(), parent);
}

void FallingBomb::TrackingDeactive() {
    timerAlive += engine::Time::deltaTime();
    // A lifetime of zero or less means no time limit. The return keeps a bomb that expires off
    // screen from being deactivated twice in one frame.
    if (maxLifeTime > 0 && timerAlive >= maxLifeTime) {
        Deactive();
        return;
    }
    auto edges = CombatServices::Current().Edges();
    if (edges && transform().position().y < edges->bottom - kScreenMargin) Deactive();
}

void FallingBomb::OnTriggerEnter2D(engine::Collider2D& other) {
    // The flight check comes first because one bomb can touch several colliders; once it has gone
    // off, further contacts must not set off another blast.
    if (!IsInFlight() || PassesThrough(other)) return;
    engine::GameObject* struck = other.gameObject();
    // The soldier and his rides are not what it falls on; neither are zones and pickups.
    if (VictimRules::Root(struck)->CompareTag(StaticValue::TAG_PLAYER)) return;
    // A trigger sets the bomb off only if it resolves to a unit the player's side may hit, while a
    // solid collider needs no unit: plain ground is enough.
    if (other.isTrigger() && VictimRules::PlayerSide(struck) == nullptr) return;
    Explode();
}

int FallingBomb::Explode() {
    engine::Collider2D* hits[kMaxVictims];
    const engine::Vector2 center = transform().position();
    // The limit counts colliders, not units: two enemies with five colliders each already fill the
    // ten places.
    const int n = engine::Physics2D::OverlapCircleAll(center, kBlastRadius, layerVictim, hits, kMaxVictims);
    std::vector<BaseUnit*> struck;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = hits[i]->gameObject();
        BaseUnit* unit = nullptr;
        if (g->CompareTag(StaticValue::TAG_ENEMY_BODY_PART) || g->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE))
            unit = VictimRules::UnitOf(g);
        else if (VictimRules::Root(g)->CompareTag(StaticValue::TAG_ENEMY))
            unit = VictimRules::UnitOfRoot(g);
        // A unit with several colliders in reach takes the blast once.
        if (unit == nullptr || std::find(struck.begin(), struck.end(), unit) != struck.end()) continue;
        struck.push_back(unit);
    }
    // Damage waits until all colliders are resolved to units, so the reaction of one victim cannot
    // disturb the lookup of the next.
    for (BaseUnit* unit : struck) unit->TakeDamage(damage);
    CombatServices& services = CombatServices::Current();
    services.SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().position3());
    services.AddShake(kShakeAmount, kShakeDuration);
    services.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0);
    // Goes last, since the explosion effect above still reads the bomb's position.
    Deactive();
    return static_cast<int>(struck.size());
}

// Lets this bomb drop through upper floors and go off on what lies below them.
bool BombSupportSkill::PassesThrough(const engine::Collider2D& other) const {
    return other.gameObject()->CompareTag(StaticValue::TAG_GROUND_UPSTAIRS);
}

}  // namespace game
