#pragma once
// The comic hit words: "BANG!" over a grenade blast, "CRIT!" over a critical hit, "WHAM!" over a
// melee blow. One kind per word, told in one table.
#include <string_view>

#include "gameplay/hud/BaseEffect.h"

namespace game {

enum class HitWord { BANG, CRIT, WHAM };

class EffectText : public BaseEffect {
public:
    struct Look {
        const char* word;
        engine::Color color;
        float fontSize;
    };
    static const Look& LookOf(HitWord word);

    explicit EffectText(HitWord word) : word_(word) { rise = 0.6f; }
    HitWord word() const { return word_; }
    void Active(engine::Vector3 position, engine::GameObject* parent) override;

private:
    HitWord word_;
};

class EffectTextBANG : public EffectText {
public:
    EffectTextBANG() : EffectText(HitWord::BANG) {}
    std::string_view TypeName() const override { return "EffectTextBANG"; }
};

class EffectTextCRIT : public EffectText {
public:
    EffectTextCRIT() : EffectText(HitWord::CRIT) {}
    std::string_view TypeName() const override { return "EffectTextCRIT"; }
};

class EffectTextWHAM : public EffectText {
public:
    EffectTextWHAM() : EffectText(HitWord::WHAM) {}
    std::string_view TypeName() const override { return "EffectTextWHAM"; }
};

}  // namespace game
