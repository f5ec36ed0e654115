#pragma once
// The floating damage number over a hit unit, styled by the hit: grenade hits in their own size
// and colour, else critical hits, else plain ones. Hits that land near the number while it is
// fresh add to it, so a burst on one target reads as one growing number. Also shows a given text
// (healing, "REFLECT").
#include <string>

#include "engine/core/Math.h"
#include "gameplay/hud/BaseEffect.h"

namespace game {

struct AttackData;

class TextDamage : public BaseEffect {
public:
    // A hit adds to a number started within this distance (world units) of it, when the number's
    // last hit is at most kMergeSeconds (game time) old.
    static constexpr float kMergeRadius = 1.2f;
    static constexpr double kMergeSeconds = 0.35;

    float sizeNormalDamage = 0.42f, sizeCritDamage = 0.6f, sizeGrenadeDamage = 0.58f;
    engine::Color colorNormalDamage{1, 1, 1, 1};
    engine::Color colorCriticalDamage{1, 0.85f, 0.1f, 1};
    engine::Color colorGrenadeDamage{1, 0.45f, 0.1f, 1};
    bool isInGame = true;

    // A new number: round(jitter x damage x 10) with the jitter drawn from [0.85, 1.15] (cosmetic
    // stream), hit at `hitPoint` at game time `now`.
    void ShowDamage(const AttackData& attack, engine::Vector2 hitPoint = {}, double now = 0);
    // Whether a hit at `hitPoint` at `now` adds to this number.
    bool Accepts(engine::Vector2 hitPoint, double now) const;
    // Adds a hit (one jitter draw, as a number of its own would take); the style is the
    // strongest of its hits (grenade, critical, plain).
    void AddDamage(const AttackData& attack, double now);
    void ShowText(std::string text, engine::Color color, float fontSize);
    void Deactive() override;

    int total() const { return total_; }
    engine::Vector2 hitPoint() const { return hitPoint_; }

    std::string_view TypeName() const override { return "TextDamage"; }

private:
    enum class Style { Normal, Critical, Grenade };
    void ApplyStyle();
    bool merging_ = false;  // a damage number that still takes hits
    int total_ = 0;
    Style style_ = Style::Normal;
    engine::Vector2 hitPoint_{};
    double lastHit_ = 0;
};

}  // namespace game
