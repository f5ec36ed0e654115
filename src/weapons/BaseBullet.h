#pragma once
// A projectile: carries one shared attack record from a weapon to what it strikes, moves by
// itself along its right axis, shows a hit effect and goes back to its pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "units/AttackData.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BaseUnit;

// What a kind shows when it hits: its effect, camera shake and sound.
struct BulletImpact {
    EffectObjectName effect = EffectObjectName::BulletImpactNormal;
    float shakeAmount = 0, shakeDuration = 0;
    std::string sound;
};

class BaseBullet : public engine::Component {
public:
    static constexpr float kScreenMargin = 0.7f;
    // Projectiles that live longer than this return to their pool in every mode, so a stray
    // shot that never meets anything cannot stay alive (and out of its pool) for the stage.
    static constexpr float kDefaultMaxLifeTime = 8;

    bool isTrackingLifeTime = false;  // expires after lifeTime in survival
    bool isDeactiveWhenOutScreen = true;
    float lifeTime = 2;
    float timerLifeTime = 0;
    float maxLifeTime = kDefaultMaxLifeTime;
    float timerAlive = 0;
    float moveSpeed = 0;
    engine::Handle<engine::GameObject> target;  // what a homing projectile steers at
    AttackRecord attackData;                    // shared with the other victims of the attack
    BulletImpact impact;
    std::string kindName = "BaseBullet";
    std::string poolKey;  // the template it was made from; set by the pools

    // The at-creation hook.
    void Awake() override;
    // Move, then the expiry and screen tests.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    virtual void Move();
    virtual void TrackingDeactive();
    virtual void OnContact(engine::Collider2D& other);
    virtual void SpawnHitEffect();
    virtual void SetTagAndLayer();
    // Stores the record and speed, takes the release point's position and rotation, attaches
    // under `parent` (none: the scene root) and shows the projectile.
    virtual void Active(AttackRecord attack, const engine::Transform& releasePoint, float speed,
                        engine::GameObject* parent = nullptr);
    // Hides it and returns it to the pool of its kind.
    virtual void Deactive();

    void SetTarget(engine::GameObject* t) { target = engine::Handle<engine::GameObject>(t); }
    bool IsInFlight() const { return inFlight_; }
    engine::Rigidbody2D* Rigid() const;

    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return kindName; }

protected:
    // Places the projectile like `releasePoint` under `parent` and marks it in flight.
    void PlaceAndShow(const engine::Transform& releasePoint, engine::GameObject* parent);
    // Turns the right axis toward `direction` by at most `maxDelta` (as vectors).
    void TurnToward(engine::Vector2 direction, float maxDelta);
    // A contact that should be ignored: the shooter itself, or a trigger that is no victim.
    bool IsOwnSide(const engine::Collider2D& other) const;
    bool IsPlayerBullet() const;
    bool IsEnemyBullet() const;
    // Beyond the camera edges by `margin` on any side (below as well).
    bool IsBeyondScreen(float margin) const;

private:
    engine::Handle<engine::Rigidbody2D> rigid_;
    bool inFlight_ = false;
};

}  // namespace game
