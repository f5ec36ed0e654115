#pragma once
// A preview projectile: flies like the real projectile of its kind inside the preview's own
// small world and deals no damage. A contact with the dummy (tagged "Enemy") posts
// PreviewDummyTakeDamage; the dummy reacts. It then shows its hit effect and goes back to its
// pool in the preview's PoolingPreviewController. The beam kinds (laser, lightning, flame) are
// never fired: their gun switches them on, and they post once per tick while they reach the
// dummy.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "weapons/preview/PreviewTables.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class BaseBulletPreview : public engine::Component {
public:
    // A shot that meets nothing returns to its pool after this long.
    static constexpr float kLifeTime = 3;
    static constexpr int kPiercingHits = 3;

    float moveSpeed = 0;
    float distance = 0;          // Blast and Burning: the flight's length
    float turnSpeed = 50;        // Homing: how fast the heading turns (as a vector, per second)
    float range = 10;            // Beam: the line's length
    float timeApplyDamage = 0.1f;  // Beam and Burning: seconds between hits
    std::string pool;            // the pool it belongs to
    engine::Handle<engine::GameObject> target;  // Homing: what it steers at

    // Stores the speed, takes the fire point's position and rotation, attaches under `parent`
    // and shows the projectile.
    virtual void Active(const engine::Transform& firePoint, float speed, engine::GameObject* parent);
    // Hides it and stores it back in its pool.
    virtual void Deactive();
    virtual void SpawnHitEffect();

    // Homing: the point it first moves to (world), before it steers at its target.
    void SetReadyPoint(engine::Vector2 point);
    // Splitting: a fragment flies through the dummy and splits no more.
    bool isFragment = false;

    // Beams: switched on and off by their gun.
    void SetBeamOn(bool on);
    // The point the beam reaches (its object's position when off).
    engine::Vector2 BeamEnd() const { return beamEnd_; }
    bool InFlight() const { return inFlight_; }
    const BulletPreviewRow& row() const { return *row_; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return row_->kind; }

    explicit BaseBulletPreview(const BulletPreviewRow& row) : row_(&row) {}

private:
    void Fly(float dt);
    void StepBeam(float dt);
    // Posts the dummy's event.
    static void HitDummy();
    static bool IsDummy(const engine::Collider2D& other);
    void Split();
    static constexpr float kPrepareTime = 0.2f;
    static constexpr int kFragments = 5;
    static constexpr float kFragmentStep = 45;
    static constexpr float kFragmentScale = 0.6f;

    const BulletPreviewRow* row_;
    bool inFlight_ = false;
    engine::Vector2 start_{};
    float alive_ = 0;
    float timer_ = 0;
    int hits_ = 0;
    int overlapping_ = 0;  // Burning: dummy colliders it overlaps
    engine::Vector2 beamEnd_{};
    engine::Vector2 readyPoint_{};
    float preparing_ = 0;  // Homing: seconds of the move to the ready point left
};

}  // namespace game
