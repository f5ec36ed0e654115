#pragma once
// A preview grenade: thrown like the real one, in the preview's own world. Striking the dummy
// (tagged "Enemy") explodes it at once, the soldier ("Player") is ignored, anything else starts
// a 1 s fuse. Its blast posts PreviewDummyTakeDamage once when it finds any collider of
// `layerVictim` within the asset's radius, however many it finds.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "profile/static/SO_WeaponStats.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BaseGrenadePreview : public engine::Component {
public:
    static constexpr float kFuse = 1;
    static constexpr int kVictimSlots = 10;

    int id = 0;
    std::shared_ptr<const SO_GrenadeStats> baseStats;
    int layerVictim = 0;
    bool isExploding = false;
    int explosions = 0;  // blasts so far (tests)

    // Places it at `startPoint` under `parent`, shows it and gives its body `impulse`.
    void Active(engine::Vector2 startPoint, engine::Vector2 impulse, engine::GameObject* parent);
    void Deactive();
    void Explode();
    virtual bool IsTet() const { return false; }
    float Radius() const;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "GrenadePreview"; }

private:
    engine::Coroutine Fuse();
    engine::Rigidbody2D* rigid_ = nullptr;
};

// The second grenade kind keeps a pool of its own.
class GrenadePreviewTet : public BaseGrenadePreview {
public:
    bool IsTet() const override { return true; }
    std::string_view TypeName() const override { return "GrenadePreviewTet"; }
};

}  // namespace game
