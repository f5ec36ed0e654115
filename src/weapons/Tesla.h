#pragma once
// The lightning gun's bolt: every 0.05 s it finds its main victim along the aim (to the
// camera's edge) and up to `_numberEnemyChain` (at most three drawn) nearby enemies in front of
// the soldier; each tick one fresh gun record hits the main victim and then the chained ones.
#include <vector>

#include "engine/core/Math.h"
#include "weapons/GunEffect.h"

namespace game {

class BaseUnit;

class Tesla : public GunEffect {
public:
    static constexpr int kMaxSubs = 3;
    int generations = 6;
    float duration = 0.05f;
    float chaosFactor = 0.15f;
    int stopLayerMask = 0;
    float range = 10;
    float timer = 0;
    float timerApplyDamage = 0;
    engine::Handle<BaseUnit> victim;
    std::vector<engine::Handle<BaseUnit>> chain;

    void SetEffectActive(bool active) override;
    void Update() override;
    void LateUpdate() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "Tesla"; }

    void Retarget();
    // The jagged points of a bolt (cosmetic randomness); empty for generations < 0 or > 8.
    std::vector<engine::Vector2> BuildBolt(engine::Vector2 start, engine::Vector2 end) const;

private:
    void Draw(engine::Vector2 start, engine::Vector2 end);
};

}  // namespace game
