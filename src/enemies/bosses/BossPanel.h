#pragma once
// What a boss asks of the HUD's boss panel: its icon and its health bar. By default it goes to
// the run's HUD (and nowhere without one); tests and tools may install their own.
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
