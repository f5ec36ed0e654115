#pragma once
// Blast damage falls off with distance: d is the distance from the blast to a victim's body
// centre and r the record's radius; the record's damage is multiplied in place by
// 1 - 0.4 x clamp01((d - 0.5) / (r - 0.5)), so each victim also carries the reductions of the
// victims before it.
namespace game {

struct AttackData;

class AreaFalloff {
public:
    static constexpr float kInnerRadius = 0.5f;
    static constexpr float kMaxReduction = 0.4f;

    // The fraction f of the full reduction. A radius of 0.5 or less has no falloff (0) rather
    // than a division by zero or a negative span.
    static float Fraction(float distance, float radius);
    // Multiplies the record's damage for a victim at `distance`.
    static void Apply(AttackData& attack, float distance);
};

}  // namespace game
