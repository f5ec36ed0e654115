#pragma once
// What a boss asks of the HUD's boss panel: its icon and its health bar. The HUD installs its
// panel; without one the calls go nowhere, so bosses fight in tests and tools without a HUD.
namespace game {

class BossPanel {
public:
    virtual ~BossPanel() = default;
    virtual void SetIconBoss(int /*bossId*/) {}
    virtual void UpdateHP(float /*fraction*/) {}

    static BossPanel& Current();
    static void SetCurrent(BossPanel* panel);
    static void ClearCurrent(const BossPanel* panel);
};

}  // namespace game
