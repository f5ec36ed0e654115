#pragma once
// What a boss asks of the HUD's boss panel: its icon and its health bar. The run's HUD provides
// one to its scene; without one the calls go nowhere. Tests and tools may provide their own.
namespace game {

class BossPanel {
public:
    virtual ~BossPanel() = default;
    virtual void SetIconBoss(int /*bossId*/) {}
    virtual void UpdateHP(float /*fraction*/) {}

    // The panel provided to the running scene, or that scene's silent default. SetCurrent
    // provides to the active scene (forgotten when it unloads); ClearCurrent withdraws, only
    // when `panel` is the one provided.
    static BossPanel& Current();
    static void SetCurrent(BossPanel* panel);
    static void ClearCurrent(const BossPanel* panel);
};

}  // namespace game
