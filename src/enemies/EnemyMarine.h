#pragma once
// The marine the submarine boss sends: he fades in, jumps out of the water and rises to the deck
// (immortal and idle until then), then walks to the soldier the boss gave him and strikes. He
// senses nothing himself and vanishes when the boss dies.
#include "enemies/BaseEnemy.h"

namespace game {

class EnemyMarine : public BaseEnemy {
public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kRiseTime = 1;
    std::string jumpForward = "jumpForward";
    float underWaterY = 0;
    bool isAppearDone = false;
    bool flagAttack = false;
    void Active(int level, engine::Vector2 position, float underWaterY);
    using BaseEnemy::Active;
    void Attack() override;
    void HandleAnimationEvent(const std::string& eventName) override;
    void HandleAnimationCompleted(const std::string& animation) override;
    void Renew() override;
    void Start() override;
    void FrameStep() override;
    bool IsTargetInCloseRange() const override;
    void FadeIn(float duration) override;
    void FadeInDone() override;
    void Configure(const engine::Json& fields) override;

private:
    void ShowColliders(bool show);
};

}  // namespace game
