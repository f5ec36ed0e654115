/*
 * Carries a grenade from its throw to a single blast and back into its pool. Active takes over the
 * attack record, places the body and gives it the velocity worked out by LaunchSpeed; physics
 * moves it from there while Update watches the camera edges. The first contact whose root is not
 * tagged as an enemy sets isExploding and runs Explode, which damages player units in the radius
 * and then calls Deactive. Active clears isExploding, so a pooled grenade must pass through it
 * before it can go off again.
 */
#include "enemies/BaseGrenadeEnemy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/TemplatePools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"
#include "weapons/AreaFalloff.h"

namespace game {

float BaseGrenadeEnemy::LaunchSpeed(engine::Vector2 start, engine::Vector2 end, engine::Vector2 direction, float g) {
    float d = std::fabs(end.x - start.x);
    // The reference is the horizontal on the throw's own side, so theta is the angle to the ground
    // for left and right throws alike. The clamp below guards acos against a product rounded just
    // past 1, which would give NaN.
    engine::Vector2 reference{direction.x > 0 ? 1.0f : -1.0f, 0};
    engine::Vector2 dir = direction.Normalized();
    float cosTheta = std::clamp(engine::Vector2::Dot(reference, dir), -1.0f, 1.0f);
    float theta = std::acos(cosTheta);
    float s = std::sin(theta), c = std::cos(theta);
    // A flat or vertical throw has no arc that lands there: throw it gently instead of at an
    // infinite speed.
    if (d <= 0 || s <= 1e-4f || c <= 1e-4f || g <= 0) return 0;
    // This is the level range formula solved for speed, v = sqrt(g * d / (2 * s * c)). With d =
    // 10, g = 10 and 45 degrees, s * c is 0.5 and v comes to 10.
    return d * std::sqrt(g) * std::sqrt(1 / c) / std::sqrt(2 * d * s);
}

void BaseGrenadeEnemy::Configure(const engine::Json& f) {
    StaticValue::Init();
    layerVictim = engine::ReadLayerMask(f, "layerVictim", layerVictim);
}

void BaseGrenadeEnemy::Awake() { rigid_ = GetComponent<engine::Rigidbody2D>(); }

void BaseGrenadeEnemy::Active(AttackRecord attack, engine::Vector2 startPoint, engine::Vector2 endPoint,
                              engine::Vector2 throwDirection, engine::GameObject* parent) {
    attackData = std::move(attack);
    isExploding = false;
    gameObject()->SetParent(parent, true);
    transform().SetPosition(startPoint);
    transform().SetLocalZ(0);
    gameObject()->SetActive(true);
    float v = LaunchSpeed(startPoint, endPoint, throwDirection, engine::Physics2D::gravity().Magnitude());
    if (rigid_ != nullptr) {
        // Clears the spin left from an earlier flight. A launch speed of 0 leaves the body at
        // rest, to drop from the start point.
        rigid_->SetAngularVelocity(0);
        rigid_->SetVelocity(throwDirection.Normalized() * v);
    }
}

void BaseGrenadeEnemy::Update() {
    auto edges = CombatServices::Current().Edges();
    // Without camera edges there is nothing to leave, so the grenade flies on.
    if (!edges) return;
    engine::Vector2 p = transform().position();
    if (p.x < edges->left || p.x > edges->right || p.y < edges->bottom || p.y > edges->top) Deactive();
}

void BaseGrenadeEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    engine::GameObject* root = other ? other->root() : nullptr;
    // The tag is read from the root because the collider touched may sit on a child. The flag
    // stops a second contact from exploding the grenade again.
    if (isExploding || (root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY))) return;
    isExploding = true;
    Explode();
}

void BaseGrenadeEnemy::Explode() {
    engine::Vector2 p = transform().position();
    if (attackData) {
        // The limit of 10 counts colliders, not units: a soldier with three colliders in the blast
        // takes three places.
        int n = engine::Physics2D::OverlapCircleAll(p, attackData->radiusDealDamage, layerVictim, victims_.data(),
                                                    kMaxVictims);
        UnitRegistry* reg = UnitRegistry::Current();
        // One soldier with several colliders in the blast is still one victim.
        std::vector<BaseUnit*> hit;
        for (int i = 0; i < n && reg != nullptr; ++i) {
            engine::GameObject* root = victims_[static_cast<size_t>(i)]->gameObject()->root();
            BaseUnit* unit = reg->GetUnit(root);
            if (unit == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) continue;
            if (std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
            hit.push_back(unit);
            // Falloff is measured to the body's centre, not to the nearest edge of the collider
            // that was hit.
            float d = engine::Vector2::Distance(p, unit->BodyCenterPoint().position());
            AreaFalloff::Apply(*attackData, d);
            unit->TakeDamage(*attackData);
        }
    }
    Deactive();
    CombatServices& fx = CombatServices::Current();
    // Uses the position read at the top, since the grenade has already gone back to the pool.
    fx.SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, {p, 0});
    fx.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    fx.AddShake(0.15f, 0.35f);
    fx.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

void BaseGrenadeEnemy::Deactive() {
    StopAllCoroutines();
    gameObject()->SetActive(false);
    // Stored last, once coroutines are stopped and the object is inactive, because the pool may
    // hand it out again from here on.
    TemplatePools<BaseGrenadeEnemy>::Current().Store(this);
}

}  // namespace game
