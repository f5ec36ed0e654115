#pragma once
// The pools of one preview world (a service of the preview's sub-scene): one pool per preview
// projectile kind, the two preview grenade pools, the dummy's texts and the hit effects. Every
// pool starts empty with room for 8. A preview weapon takes an object with New() and makes one
// from its template when the pool has none; Deactive stores it back. Nothing here reaches a
// run's pools: the preview is its own small world.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectPooling.h"
#include "weapons/preview/BaseBulletPreview.h"
#include "weapons/preview/BaseGrenadePreview.h"

namespace engine {
class TextLabel;
}

namespace game {

// A hit effect of the preview: a disc that grows and fades, then goes back to its pool.
class PreviewImpact : public engine::Component {
public:
    static constexpr float kDuration = 0.2f;
    float radius = 0.15f;
    void Update() override;
    std::string_view TypeName() const override { return "PreviewImpact"; }

private:
    friend class PoolingPreviewController;
    float timer_ = 0;
};

// A text of the dummy: rises and fades, then goes back to its pool.
class PreviewText : public engine::Component {
public:
    static constexpr float kDuration = 0.7f;
    static constexpr float kRise = 0.5f;
    void Update() override;
    std::string_view TypeName() const override { return "PreviewText"; }

private:
    friend class PoolingPreviewController;
    float timer_ = 0;
    engine::Vector2 start_{};
};

class PoolingPreviewController : public engine::SceneService {
public:
    static constexpr float kTextSize = 0.3f;  // world units

    explicit PoolingPreviewController(engine::Scene& scene);

    // The controller of the preview world `scene`, null when it has none.
    static PoolingPreviewController* Of(engine::Scene& scene);

    // A projectile of the kind's pool, or a new one made from `templatePath`; null (logged)
    // when the template cannot be built. It comes inactive.
    BaseBulletPreview* TakeBullet(std::string_view pool, std::string_view templatePath);
    void StoreBullet(BaseBulletPreview* bullet);
    // A grenade of `grenadeTet`'s pool for the second grenade, of `grenadeBase`'s otherwise.
    BaseGrenadePreview* TakeGrenade(bool tet, std::string_view templatePath);
    void StoreGrenade(BaseGrenadePreview* grenade);
    // Shows a text at `position` (world) in `color`.
    void ShowText(const std::string& text, engine::Vector2 position, engine::Color color);
    void SpawnImpact(EffectObjectName effect, engine::Vector2 position);
    void StoreImpact(PreviewImpact* impact) { impacts_.Store(impact); }
    void StoreText(PreviewText* text) { textDamage_.Store(text); }

    // Objects stored in a projectile pool (tests); -1 for a pool that does not exist.
    int BulletCount(std::string_view pool) const;
    int PoolCount() const { return static_cast<int>(bullets_.size()); }
    // The parent of the preview's projectiles, texts and effects.
    engine::GameObject* Group();

private:
    engine::Scene& scene_;
    std::map<std::string, ObjectPooling<BaseBulletPreview>, std::less<>> bullets_;
    ObjectPooling<BaseGrenadePreview> grenadeBase_, grenadeTet_;
    ObjectPooling<PreviewText> textDamage_;
    ObjectPooling<PreviewImpact> impacts_;
    engine::Handle<engine::GameObject> group_;
};

}  // namespace game
