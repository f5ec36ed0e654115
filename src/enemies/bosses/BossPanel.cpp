#include "enemies/bosses/BossPanel.h"

#include "gameplay/hud/UIController.h"

namespace game {

namespace {
BossPanel* g_current = nullptr;

// The run's HUD when there is one; otherwise nothing.
class HudBossPanel : public BossPanel {
public:
    void SetIconBoss(int bossId) override {
        if (UIController* ui = UIController::Current()) ui->hudBoss.SetIconBoss(bossId);
    }
    void UpdateHP(float fraction) override {
        if (UIController* ui = UIController::Current()) ui->hudBoss.UpdateHP(fraction);
    }
};
}  // namespace

BossPanel& BossPanel::Current() {
    static HudBossPanel hud;
    return g_current != nullptr ? *g_current : hud;
}

void BossPanel::SetCurrent(BossPanel* panel) { g_current = panel; }

void BossPanel::ClearCurrent(const BossPanel* panel) {
    if (g_current == panel) g_current = nullptr;
}

}  // namespace game
