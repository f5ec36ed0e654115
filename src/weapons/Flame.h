#pragma once
// The flamethrower's flame: every unit inside it burns each tick with a fresh plain record of
// the soldier; only ticks that find a victim spend a round.
#include <vector>

#include "weapons/GunEffect.h"

namespace game {

class BaseUnit;

class Flame : public GunEffect {
public:
    std::vector<engine::Handle<BaseUnit>> victims;
    float timerDealDamage = 0;

    void SetEffectActive(bool active) override;
    void Active();
    void Deactive();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "Flame"; }
};

}  // namespace game
