/*
 * Dresses a hit word from a fixed table of text, colour and size each time it is shown, then
 * leaves the display to BaseEffect.
 */
#include "gameplay/hud/EffectText.h"

#include "engine/render/TextLabel.h"

namespace game {

const EffectText::Look& EffectText::LookOf(HitWord word) {
    // Indexed by the enum's value, so the rows must keep the order of HitWord.
    static const Look kLooks[] = {
        {"BANG!", {1.0f, 0.55f, 0.1f, 1}, 0.8f},
        {"CRIT!", {1.0f, 0.9f, 0.15f, 1}, 0.5f},
        {"WHAM!", {0.95f, 0.25f, 0.3f, 1}, 0.7f},
    };
    return kLooks[static_cast<int>(word)];
}

void EffectText::Active(engine::Vector3 position, engine::GameObject* parent) {
    const Look& look = LookOf(word_);
    engine::TextLabel* l = label();
    l->SetText(look.word);
    l->color = look.color;
    l->fontSize = look.fontSize;
    BaseEffect::Active(position, parent);
}

}  // namespace game
