#pragma once
// The boss panel: the warning before a boss, its health bar and icon, and the introduction of
// the walker boss.
#include "enemies/bosses/BossPanel.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

// The boss panel of the run: the run's HUD provides it to its scene as the bosses' BossPanel.
class HudBoss : public HudScreen, public BossPanel {
public:
    static constexpr float kWarningSeconds = 3.0f;  // the length of the warning's animation

    void Init();
    void WarningBoss();
    // The end of the warning's animation: hides it and lets the boss come.
    void DeactiveWarning();
    void UpdateHP(float fraction) override;
    void HideUI();
    void SetIconBoss(int bossId) override;
    void ShowInfoBossMegatron();
    void StartFightingBoss();
    bool IsWarning() const;

protected:
    void OnBind() override;
};

}  // namespace game
