/*
 * Throws a shell on an arc and turns its landing into area damage. Activation stores the attack
 * and the target point, places the shell and derives its launch speed from the throw's angle;
 * after that each move turns the nose toward the target. A contact hurts the soldiers in reach,
 * shows the burst and retires the shell.
 */
#include "enemies/vehicles/BulletTankCannon.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "weapons/AreaFalloff.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletTankCannon::Configure(const engine::Json& f) {
    BaseBullet::Configure(f);
    soundExplode = engine::Read<std::string>(f, "soundExplode", soundExplode);
    // Runs before the mask is read, so that the layer names are known by then.
    StaticValue::Init();  // the game's layer names
    layerVictim = engine::ReadLayerMask(f, "layerVictim", layerVictim);
}

// Solves the arc for speed, with `y` as the height of the start above the landing point. For d =
// 10, y = 0, g = 10 and 45 degrees, q is 10 and the speed is 10.
float BulletTankCannon::CalculateLaunchSpeed(float d, float y, float g, float angle) {
    float c = std::cos(angle);
    float q = c * (2 * d * std::sin(angle) + 2 * y * c);
    // Written as negations so that NaN also gives 0, as does a level throw with no height offset.
    if (!(q > 0) || !(g > 0)) return 0;
    return d * std::sqrt(g) / std::sqrt(q);
}

void BulletTankCannon::Active(AttackRecord attack, const engine::Transform& startPoint,
                              const engine::Transform& endPoint, engine::Vector2 throwDirection,
                              engine::GameObject* parent) {
    attackData = std::move(attack);
    // Must be set before Launch, which measures the distance from it.
    destinationRocket = endPoint.position();
    SetTagAndLayer();
    PlaceAndShow(startPoint, parent);
    Launch(startPoint.position(), throwDirection);
}

void BulletTankCannon::Launch(engine::Vector2 start, engine::Vector2 dir) {
    // Distance and angle are taken without sign, so throws to the left and right get the same
    // speed; the direction returns through `n`. The zero offset means a landing at launch height.
    float d = std::fabs(destinationRocket.x - start.x);
    float a = std::atan2(std::fabs(dir.y), std::fabs(dir.x));
    float v = CalculateLaunchSpeed(d, 0, engine::Physics2D::gravity().Magnitude(), a);
    engine::Vector2 n = dir.SqrMagnitude() > 1e-8f ? dir.Normalized() : engine::Vector2{1, 0};
    if (engine::Rigidbody2D* rb = Rigid()) rb->SetVelocity(n * v);
}

void BulletTankCannon::Move() {
    engine::Vector2 to = destinationRocket - transform().position();
    if (to.SqrMagnitude() > 1e-8f) TurnToward(to, kTurnRate * engine::Time::deltaTime());
    if (moveSpeed != 0) transform().Translate(transform().right() * (moveSpeed * engine::Time::deltaTime()));
}

void BulletTankCannon::Burst() {
    CombatServices& s = CombatServices::Current();
    s.SpawnParticleEffect(EffectObjectName::BulletImpactExplodeMedium, transform().position3());
    s.AddShake(0.15f, 0.35f);
    if (!soundExplode.empty()) s.PlaySfx(soundExplode, 0);
}

void BulletTankCannon::OnContact(engine::Collider2D& /*other*/) {
    if (attackData && attackData->radiusDealDamage > 0) {
        engine::Vector2 p = transform().position();
        // At most 5 colliders are returned, and those that do not belong to a soldier are skipped.
        int n = engine::Physics2D::OverlapCircleAll(p, attackData->radiusDealDamage, layerVictim, victims.data(),
                                                    kMaxVictims);
        for (int i = 0; i < n; ++i) {
            BaseUnit* unit = VictimRules::UnitOfRoot(victims[static_cast<size_t>(i)]->gameObject());
            if (unit == nullptr || !unit->gameObject()->CompareTag(StaticValue::TAG_PLAYER)) continue;
            AreaFalloff::Apply(*attackData, engine::Vector2::Distance(p, unit->BodyCenterPoint().position()));
            unit->TakeDamage(*attackData);
        }
    }
    // Reached even without an attack or a radius, so any contact ends the shell. The burst comes
    // first because it uses the shell's position.
    Burst();
    Deactive();
}

}  // namespace game
