/*
 * Flies a rocket in stages and settles what it strikes. Active sets the flags that Move works
 * through: it notes the start, glides to the ready point, picks a target and from the next step on
 * turns toward it while flying. OnContact does not look at the stage; it ends the flight after
 * damaging one body part, exploding, or doing neither.
 */
#include "weapons/BulletRocketChaser.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"
#include "units/UnitRegistry.h"
#include "weapons/AreaFalloff.h"
#include "weapons/VictimRules.h"

namespace game {

void BulletRocketChaser::Configure(const engine::Json& fields) {
    BaseBullet::Configure(fields);
    turnSpeed = engine::ReadAmount(fields, "turnSpeed", turnSpeed);
    StaticValue::Init();  // the game's layer names
    layerVictim = engine::ReadLayerMask(fields, "layerVictim", layerVictim);
}

void BulletRocketChaser::Active(AttackRecord attack, const engine::Transform& releasePoint, engine::Vector2 readyPoint,
                                float speed, engine::GameObject* parent) {
    // A rocket launched again must not go on chasing its last target.
    target.Reset();
    attackData = std::move(attack);
    readyPosition = readyPoint;
    moveSpeed = speed;
    isReady = false;
    isPreparing = true;
    moving_ = false;
    isFacingRight = readyPoint.x > releasePoint.position().x;
    PlaceAndShow(releasePoint, parent);
}

engine::GameObject* BulletRocketChaser::FindNearestEnemy(engine::Vector2 from) {
    UnitRegistry* registry = UnitRegistry::Current();
    if (registry == nullptr) return nullptr;
    engine::GameObject* best = nullptr;
    // Starting at the seek range makes it the limit as well: a unit at exactly 15 still counts.
    float bestDistance = kSeekRange;
    registry->ForEachUnit([&](BaseUnit& u) {
        if (u.isDead || !u.gameObject()->activeInHierarchy() || !u.gameObject()->CompareTag(StaticValue::TAG_ENEMY))
            return;
        float d = engine::Vector2::Distance(u.BodyCenterPoint().position(), from);
        if (d <= bestDistance) {
            bestDistance = d;
            best = u.BodyCenterPoint().gameObject();
        }
    });
    return best;
}

void BulletRocketChaser::Move() {
    float dt = engine::Time::deltaTime();
    if (isPreparing) {
        // The first step only records where the glide begins; the rocket does not move until the
        // next one.
        isPreparing = false;
        moving_ = true;
        prepareTimer_ = 0;
        prepareFrom_ = transform().position();
        return;
    }
    if (moving_) {
        prepareTimer_ += dt;
        // Clamped so that a long step stops at the ready point: 0.1 s gives 0.5, and 0.25 s gives
        // 1.
        float t = engine::mathf::Clamp01(prepareTimer_ / kPrepareTime);
        transform().SetPosition(engine::Vector2::Lerp(prepareFrom_, readyPosition, t));
        if (t >= 1) {
            moving_ = false;
            isReady = true;
            // Chosen once, from the ready point. With no enemy in range there is nothing to turn
            // toward, and the rocket just flies on.
            SetTarget(FindNearestEnemy(transform().position()));
        }
        return;
    }
    if (!isReady) return;
    // Losing the target stops the turning but not the flight, and no new one is sought.
    if (engine::GameObject* t = target.Get(); t != nullptr && t->activeInHierarchy())
        TurnToward(t->transform().position() - transform().position(), turnSpeed * dt);
    BaseBullet::Move();
}

void BulletRocketChaser::OnContact(engine::Collider2D& other) {
    engine::GameObject* struck = other.gameObject();
    if (attackData) {
        // Tested before the root's tag, so a body part takes the damage directly and sets off no
        // explosion.
        if (struck->CompareTag(StaticValue::TAG_ENEMY_BODY_PART)) {
            if (BaseUnit* part = VictimRules::UnitOf(struck)) part->TakeDamage(*attackData);
        } else if (VictimRules::Root(struck)->CompareTag(StaticValue::TAG_ENEMY)) {
            Explode();
        }
    }
    SpawnHitEffect();
    Deactive();
}

void BulletRocketChaser::Explode() {
    engine::Collider2D* victims[kMaxVictims];
    engine::Vector2 center = transform().position();
    // The array holds 10 colliders, so one blast looks at no more than that.
    int n =
        engine::Physics2D::OverlapCircleAll(center, attackData->radiusDealDamage, layerVictim, victims, kMaxVictims);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = victims[i]->gameObject();
        // Body parts are passed over here; the blast goes to units found through the root.
        if (g->CompareTag(StaticValue::TAG_ENEMY_BODY_PART)) continue;
        BaseUnit* unit = VictimRules::UnitOfRoot(g);
        if (unit == nullptr) continue;
        engine::Vector3 c = unit->BodyCenterPoint().position3();
        engine::Vector3 p = transform().position3();
        engine::Vector3 d = c - p;
        // Works on the record itself with this victim's distance, so it must come before
        // TakeDamage.
        AreaFalloff::Apply(*attackData, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        unit->TakeDamage(*attackData);
    }
}

}  // namespace game
