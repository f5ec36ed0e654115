#pragma once
// The arithmetic of the soldier's skills, v being the skill's value at its learned level.
namespace game {

class SkillRules {
public:
    static constexpr float kBombStep = 0.3f;  // power one bomb of the strike spends
    static constexpr int kMaxBombs = 64;      // a strike never drops more
    static constexpr float kLowHpFraction = 0.2f;  // regeneration starts at or below it

    // damage x (1 + v / 100): the gun, melee and pickup bonuses.
    static float Raised(float amount, float v);
    // damage - damage x clamp01(v / 100).
    static float Reduced(float damage, float v);
    // A hit is evaded when v reaches the draw r (1 .. 100).
    static bool IsEvaded(float v, int r) { return v >= static_cast<float>(r); }
    // cooldown x (1 - v / 100), never below 0.
    static float GrenadeCooldown(float cooldown, float v);
    // The bombs of a strike of power v: one per 0.3 spent while power is left (single precision).
    static int BombCount(float v);
    // The shield's whole seconds: v truncated toward zero, never below 0.
    static int ShieldSeconds(float v);
};

}  // namespace game
