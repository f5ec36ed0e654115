#pragma once
// The floating damage number over a hit unit, styled by the hit: grenade hits in their own size
// and colour, else critical hits, else plain ones. Also shows a given text (healing, "REFLECT").
#include <string>

#include "gameplay/hud/BaseEffect.h"

namespace game {

struct AttackData;

class TextDamage : public BaseEffect {
public:
    float sizeNormalDamage = 0.42f, sizeCritDamage = 0.6f, sizeGrenadeDamage = 0.58f;
    engine::Color colorNormalDamage{1, 1, 1, 1};
    engine::Color colorCriticalDamage{1, 0.85f, 0.1f, 1};
    engine::Color colorGrenadeDamage{1, 0.45f, 0.1f, 1};
    bool isInGame = true;

    // round(jitter x damage x 10) with the jitter drawn from [0.85, 1.15] (cosmetic stream).
    void ShowDamage(const AttackData& attack);
    void ShowText(std::string text, engine::Color color, float fontSize);

    std::string_view TypeName() const override { return "TextDamage"; }
};

}  // namespace game
