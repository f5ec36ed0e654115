#pragma once
// The walker's foot as a unit of its own, so that shots striking it find a unit: it passes 80 %
// of each hit to the boss. Registered in the run's unit table only while it is shown.
#include "units/BaseUnit.h"

namespace game {

class BossMegatron;

class BossMegatronFoot : public BaseUnit {
public:
    static constexpr float kDamageFactor = 0.8f;

    BossMegatron* boss() const;
    float HpPercent() const override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "BossMegatronFoot"; }
};

}  // namespace game
