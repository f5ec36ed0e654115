#pragma once
// The skill tree under the header: one NodeSkill per skill of the soldier in three columns
// (Offense, Defense, Utility; ids ascending, made from the skill table), "POINTS:  {0}" with the
// unspent points, and the selected skill's information: its name in upper case, every level's
// value with the current one in green, the main description with the current value, train
// (a point, level 0 only), upgrade (gems, below maxLevel only) and the reset of every point for
// 30 gems a point behind a yes/no question. Pressing the soldier's icon returns the panel to its
// empty state. Presses go through the rules in progression/upgrades (SkillPurchases).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "gameplay/hud/HudScreen.h"

namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

namespace game {

// One node of the tree: its skill, the player's level of it, and its widgets (icon, level,
// the can-learn mark, the selection highlight, the upgrade effect: a white flash that fades).
struct NodeSkill {
    int id = -1;
    int level = 0;
    engine::ui::Button* button = nullptr;

    void Load(int skillId, int skillLevel, bool canLearn);
    void SetHighlight(bool on);
    // Plays the upgrade effect once (half a second of real time).
    engine::Coroutine PlayUpgradeEffect();
};

class UpgradeSkillController : public HudScreen {
public:
    static constexpr const char* kScreen = "UI/Menu/UpgradeSkill";
    // The screen's root on the menu's canvas; the paths below are under it.
    static constexpr const char* kRoot = "UpgradeSkill";
    static constexpr const char* kBackPath = "BtnBack";
    static constexpr const char* kTrainPath = "Info/BtnTrain";
    static constexpr const char* kUpgradePath = "Info/BtnUpgrade";
    static constexpr const char* kResetPath = "Info/BtnReset";
    static constexpr const char* kDevazIconPath = "Info/BtnDevazIcon";
    static constexpr const char* kPointsPath = "Tree/Points";
    // The node of a skill: "Tree/Nodes/Skill<id>".
    static std::string NodePath(int skillId);

    static constexpr const char* kPointsText = "POINTS:  <color=yellow>{0}</color>";
    static constexpr const char* kNoPointToast = "not enough skill point";
    static constexpr const char* kNotEnoughGemsToast = "Not enough gems";
    static constexpr const char* kNothingSpentToast = "you did not spend any skill points";
    static constexpr const char* kResetTitle = "reset skill";
    static constexpr const char* kResetText =
        "Use <color=yellow>{0} gems</color> to reset skill points?\nGems spent on upgrading are non-refundable";

    static constexpr engine::Color colorNormal{0.95f, 0.96f, 0.97f, 1};

    // Always 0: the only soldier.
    int devazId = 0;
    int selectingSkillId = -1;
    int priceUpgrade = 0;
    int remainingPoints = 0;
    std::vector<NodeSkill> nodeOffense, nodeDefense, nodeUtility;

    // Re-reads the records, shows the tree in its empty state.
    void Open();
    void Close();
    void OnSelectNodeSkill(int skillId);
    void TrainSkill();
    void UpgradeSkill();
    void ResetPoints();
    void ClickDevazIcon();
    // Unselects: the soldier's icon and the guide text, no buttons but the reset.
    void ResetUI();
    void LoadSkillTree();

    std::function<void()> onBack;

protected:
    void OnBind() override;

private:
    void BuildNodes();
    void UpdateInformation();
    void UpdateResetPrice();
    void UpgradeSkillSuccess(int skillId);
    NodeSkill* NodeOf(int skillId);
};

}  // namespace game
