#pragma once
// The soldier panel under the header: the soldier's name, "Level {0}", hit points and speed at
// his level and at the top level (the current values in the top colour once he is there), the
// coin upgrade (hidden at the top level; its price in the not-enough colour when the coins held
// are short), and the way to the skill tree with its badge while skill points are unspent.
// Presses go through the rules in progression/upgrades (SoldierPurchases).
#include <functional>

#include "engine/core/Math.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class UpgradeSoldierController : public HudScreen {
public:
    static constexpr const char* kScreen = "UI/Menu/UpgradeSoldier";
    // The screen's root on the menu's canvas; the paths below are under it.
    static constexpr const char* kRoot = "UpgradeSoldier";
    static constexpr const char* kBackPath = "BtnBack";
    static constexpr const char* kUpgradePath = "Stats/BtnUpgrade";
    static constexpr const char* kSkillTreePath = "BtnSkillTree";
    static constexpr const char* kNotEnoughCoins = "Not enough coins";
    static constexpr engine::Color colorNormal{0.95f, 0.96f, 0.97f, 1};
    static constexpr engine::Color colorMax{0.49f, 0.85f, 0.57f, 1};

    // The equipped soldier (the profile's devazId).
    int SelectingDevazId = 0;
    int requireCoinUpgrade = 0;

    // Re-reads the records and shows the panel.
    void Open();
    void Close();
    // Refills every text from the records.
    void UpdateDevazInfomation();
    void UpgradeDevaz();

    // Set by the menu: Back, and the skill-tree button.
    std::function<void()> onBack;
    std::function<void()> onShowSkillTree;

protected:
    void OnBind() override;
};

}  // namespace game
