// The soldier panel and the skill tree on the Menu scene, pressed as a player would: what they
// show (levels, prices and their colours, hidden buttons, the points), the toasts of refused
// presses, the reset question, and the way in and out of them with the back key.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "frontend/menu/MenuWorld.h"
#include "frontend/upgrade/UpgradeSkillController.h"
#include "frontend/upgrade/UpgradeSoldierController.h"

namespace game::test {
namespace {

// Each test follows one path: write the player's level, skills and purse straight into the
// records, open the menu, press widgets by their path, then compare both the widgets' texts and
// the records with fixed numbers. The records are seeded before the menu opens, so the first
// drawing already shows them; a record changed later reaches the panel only through a press or an
// explicit update. The host keeps toasts, sounds and dialogs in growing lists, so a check on the
// last entry or the size speaks for the whole test so far.
constexpr int kJohn = 0;

// The record setters below skip the game's own rules on prices, points and order of learning, so a
// test can start from a state that play alone might not reach. The path helpers put a panel's root
// before a relative path, to match the full paths Click and Shown take from the canvas.
class UpgradePanelsTest : public MenuWorld {
protected:
    void SoldierLevel(int level) {
        // The entry is copied, changed and put back whole, so John's other data survives. He must
        // already be in the records, because the result of find is used without a check.
        PlayerDevazData john = records().playerDevaz.find(kJohn)->second;
        john.level = level;
        records().playerDevaz.Put(kJohn, john);
    }
    // Raises each skill step by step until it has the wanted level; a skill already that high is
    // left alone and none is lowered. A level the records refuse to reach would keep the loop
    // running forever, so stay within the skill's maximum.
    void Skills(std::initializer_list<std::pair<int, int>> levels) {
        for (auto [id, level] : levels)
            while (records().playerDevazSkills.GetSkillLevel(kJohn, id) < level)
                records().playerDevazSkills.IncreaseSkillLevel(kJohn, id);
    }
    void Purse(int coins, int gems) {
        records().playerResources.coin = coins;
        records().playerResources.gem = gems;
        records().playerResources.Save();
    }
    engine::ui::Text* TextAt(const std::string& path) const { return menu->canvas()->Find<engine::ui::Text>(path); }
    std::string TextOf(const std::string& path) const {
        engine::ui::Text* t = TextAt(path);
        // A missing widget gives a marker text rather than a crash, and stays distinct from a
        // widget that is there with an empty text.
        return t != nullptr ? t->text() : "<none>";
    }
    static std::string Soldier(const char* path) { return std::string(UpgradeSoldierController::kRoot) + "/" + path; }
    static std::string Tree(const std::string& path) { return std::string(UpgradeSkillController::kRoot) + "/" + path; }
    static std::string Node(int id) { return Tree(UpgradeSkillController::NodePath(id)); }
};

TEST_F(UpgradePanelsTest, SoldierPanelShowsHisLevelAndChargesTheUpgradeAtPressTime) {
    SoldierLevel(4);
    // One coin below the price of 980, so the price is drawn in the short-of-money colour and the
    // press must be refused.
    Purse(979, 0);
    OpenMenu();
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnSoldier"));
    Frames(1);
    EXPECT_TRUE(Shown("UpgradeSoldier"));
    EXPECT_FALSE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_TRUE(Shown("MainMenu/Header"));
    EXPECT_EQ(TextOf(Soldier("Portrait/Name")), "JOHN");
    EXPECT_EQ(TextOf(Soldier("Portrait/Level")), "Level 4");
    EXPECT_EQ(TextOf(Soldier("Stats/Hp/Max")), "38,500");
    EXPECT_EQ(TextOf(Soldier("Stats/Speed/Max")), "357");
    EXPECT_EQ(TextOf(Soldier("Stats/BtnUpgrade/Price/Value")), "980");
    EXPECT_EQ(TextAt(Soldier("Stats/BtnUpgrade/Price/Value"))->color, HudScreen::NotEnoughColor());
    EXPECT_EQ(TextAt(Soldier("Stats/Hp/Current"))->color, UpgradeSoldierController::colorNormal);

    ASSERT_TRUE(Click(Soldier(UpgradeSoldierController::kUpgradePath)));
    EXPECT_EQ(host.toasts, std::vector<std::string>{"Not enough coins"});
    EXPECT_EQ(records().playerDevaz.GetDevazLevel(kJohn), 4);
    EXPECT_EQ(records().playerResources.coin, 979);

    // The purse changes while the panel is open and nothing here redraws it: the press has to go
    // by the coins held now, not by the colour drawn earlier. 1000 - 980 leaves the 20 checked
    // below.
    Purse(1000, 0);
    ASSERT_TRUE(Click(Soldier(UpgradeSoldierController::kUpgradePath)));
    EXPECT_EQ(records().playerDevaz.GetDevazLevel(kJohn), 5);
    EXPECT_EQ(records().playerResources.coin, 20);
    EXPECT_EQ(host.sfx.back(), "sfx_upgrade_success");
    EXPECT_EQ(TextOf(Soldier("Portrait/Level")), "Level 5");
    EXPECT_TRUE(Shown(Soldier("BtnSkillTree/Noti"))) << "four points to spend";

    // At the top level the upgrade is gone and the values are in the top colour.
    SoldierLevel(20);
    // The level was written behind the panel's back, so it must be told to read the records again.
    menu->upgradeSoldier.UpdateDevazInfomation();
    Frames(1);
    EXPECT_FALSE(Shown(Soldier(UpgradeSoldierController::kUpgradePath)));
    EXPECT_TRUE(Shown(Soldier("Stats/MaxLevel")));
    EXPECT_EQ(TextOf(Soldier("Stats/Hp/Current")), "38,500");
    EXPECT_EQ(TextAt(Soldier("Stats/Hp/Current"))->color, UpgradeSoldierController::colorMax);
    menu->upgradeSoldier.UpgradeDevaz();  // a press that reaches the handler anyway
    EXPECT_EQ(records().playerDevaz.GetDevazLevel(kJohn), 20);
    EXPECT_EQ(records().playerResources.coin, 20);
}

TEST_F(UpgradePanelsTest, SkillTreeShowsPointsMarksAndTheSelectedSkill) {
    SoldierLevel(5);
    // A point pays for learning a skill, not for its later levels: these three skills have six
    // levels between them but use three points. Level 5 gives four, which leaves one.
    Skills({{0, 2}, {6, 1}, {3, 3}});
    // 59 gems are one short of the 60 for the next level of skill 0, and also short of the 90 for
    // a reset.
    Purse(0, 59);
    OpenMenu();
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu/Buttons/BtnSoldier/Noti")) << "one point unspent";
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnSkillTree"));
    Frames(1);
    EXPECT_EQ(TextOf(Tree(UpgradeSkillController::kPointsPath)), "POINTS:  <color=yellow>1</color>");
    EXPECT_EQ(TextOf(Node(0) + "/Level"), "2");
    EXPECT_FALSE(Shown(Node(1) + "/Level")) << "no level number before it is learnt";
    // The can-learn mark: level 0, a point left, the earlier skill learnt (or none needed).
    struct Mark {
        int id;
        bool shown;
    };
    // Skill 1 follows the learnt 0 and skill 7 the learnt 6, while 12 needs none before it. Skills
    // 2 and 13 wait for 1 and 12, and 0 is already learnt.
    for (Mark m : {Mark{1, true}, Mark{2, false}, Mark{7, true}, Mark{12, true}, Mark{13, false}, Mark{0, false}})
        EXPECT_EQ(Shown(Node(m.id) + "/CanLearn"), m.shown) << "skill " << m.id;
    EXPECT_TRUE(Shown(Tree("Info/Guide")));
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kTrainPath)));
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kUpgradePath)));
    EXPECT_EQ(TextOf(Tree("Info/BtnReset/Price/Value")), "90");
    EXPECT_EQ(TextAt(Tree("Info/BtnReset/Price/Value"))->color, HudScreen::NotEnoughColor());

    ASSERT_TRUE(Click(Node(0)));
    Frames(1);
    EXPECT_TRUE(Shown(Node(0) + "/Highlight"));
    EXPECT_FALSE(Shown(Tree("Info/Guide")));
    EXPECT_EQ(TextOf(Tree("Info/Name")), "BLADE MASTER");
    // The green value is the one for the current level: level 2 picks the second, 15.
    EXPECT_EQ(TextOf(Tree("Info/SubDescription")), "Damage bonus: 10/<color=green>15</color>/20/25/30");
    EXPECT_EQ(TextOf(Tree("Info/MainDescription")), "Melee weapon damage +15%");
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kTrainPath)));
    ASSERT_TRUE(Shown(Tree(UpgradeSkillController::kUpgradePath)));
    EXPECT_EQ(TextOf(Tree("Info/BtnUpgrade/Price/Value")), "60");
    EXPECT_EQ(TextAt(Tree("Info/BtnUpgrade/Price/Value"))->color, HudScreen::NotEnoughColor());
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kUpgradePath)));
    EXPECT_EQ(host.toasts.back(), "Not enough gems");
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(kJohn, 0), 2);

    // A skill at its maxLevel shows neither button; one whose earlier skill is missing no train.
    ASSERT_TRUE(Click(Node(3)));
    EXPECT_FALSE(Shown(Node(0) + "/Highlight"));
    EXPECT_EQ(TextOf(Tree("Info/SubDescription")), "Stun time: 1/1.5/<color=green>2</color>");
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kTrainPath)));
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kUpgradePath)));
    ASSERT_TRUE(Click(Node(2)));
    EXPECT_EQ(TextOf(Tree("Info/MainDescription")), "Special gun damage +5%") << "the first level's value";
    EXPECT_FALSE(Shown(Tree(UpgradeSkillController::kTrainPath)));
    // One point is still unspent here, so the refusal comes from skill 1 not being learnt.
    menu->upgradeSkill.TrainSkill();  // a press that reaches the hidden button's handler
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(kJohn, 2), 0);

    // Train with the last point, then the next one is refused with its toast.
    ASSERT_TRUE(Click(Node(1)));
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kTrainPath)));
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(kJohn, 1), 1);
    EXPECT_EQ(host.sfx.back(), "sfx_upgrade_success");
    EXPECT_TRUE(Shown(Node(1) + "/Effect")) << "the node flashes";
    Frames(40);
    EXPECT_FALSE(Shown(Node(1) + "/Effect")) << "and the flash is over in half a second";
    EXPECT_EQ(TextOf(Tree(UpgradeSkillController::kPointsPath)), "POINTS:  <color=yellow>0</color>");
    EXPECT_FALSE(Shown(Node(2) + "/CanLearn")) << "no point left";
    ASSERT_TRUE(Click(Node(12)));
    // Running out of points removes the can-learn mark but not the train button, so the press goes
    // through and is answered with a toast.
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kTrainPath)));
    EXPECT_EQ(host.toasts.back(), "not enough skill point");
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(kJohn, 12), 0);

    // The soldier's icon empties the panel.
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kDevazIconPath)));
    EXPECT_TRUE(Shown(Tree("Info/Guide")));
    EXPECT_EQ(TextOf(Tree("Info/Name")), "");
    EXPECT_FALSE(Shown(Node(12) + "/Highlight"));
}

TEST_F(UpgradePanelsTest, ResetAsksThenRefundsThePointsButNotTheGems) {
    SoldierLevel(5);
    // Skill 0 has two levels, yet the reset costs 90 for three skills and not more for the extra
    // level.
    Skills({{0, 2}, {6, 1}, {12, 1}});
    Purse(0, 100);
    OpenMenu();
    menu->ShowSkillTree();
    Frames(1);
    // A skill is selected first, so that the later check for -1 shows the reset really clears the
    // selection.
    ASSERT_TRUE(Click(Node(6)));
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kResetPath)));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "reset skill");
    EXPECT_EQ(host.dialogs[0].text,
              "Use <color=yellow>90 gems</color> to reset skill points?\nGems spent on upgrading are non-refundable");
    EXPECT_TRUE(host.dialogs[0].yesNo);
    // Declining must leave both the skills and the gems as they were.
    host.Answer(false);
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(kJohn, 0), 2);
    EXPECT_EQ(records().playerResources.gem, 100);

    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kResetPath)));
    host.Answer(true);
    EXPECT_EQ(records().playerResources.gem, 10);
    EXPECT_EQ(records().playerDevazSkills.GetUsedSkillPoints(kJohn), 0);
    // All four points of level 5 are free again, while the gems only went down, from 100 to 10.
    EXPECT_EQ(TextOf(Tree(UpgradeSkillController::kPointsPath)), "POINTS:  <color=yellow>4</color>");
    EXPECT_EQ(menu->upgradeSkill.selectingSkillId, -1);
    EXPECT_TRUE(Shown(Tree("Info/Guide")));
    EXPECT_EQ(TextOf(Tree("Info/BtnReset/Price/Value")), "0");

    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kResetPath)));
    EXPECT_EQ(host.toasts.back(), "you did not spend any skill points");
    EXPECT_EQ(host.dialogs.size(), 2u) << "no question when nothing was spent";

    // Gems short at press time: the toast, no question.
    Skills({{0, 1}});
    // With a single skill learnt the reset is cheaper than 90, but 29 gems still do not cover it.
    Purse(0, 29);
    ASSERT_TRUE(Click(Tree(UpgradeSkillController::kResetPath)));
    EXPECT_EQ(host.toasts.back(), "Not enough gems");
    EXPECT_EQ(host.dialogs.size(), 2u);
}

// Checks the current scene together with the visible panels, since the two could drift apart. The
// way back is tried both by the back key and by the panel's own button.
TEST_F(UpgradePanelsTest, BackWalksFromTheSkillTreeToTheSoldierAndTheMainPanel) {
    OpenMenu();
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnSoldier"));
    Frames(1);
    EXPECT_EQ(menu->currentScene, SceneMenu::Soldier);
    ASSERT_TRUE(Click(Soldier(UpgradeSoldierController::kSkillTreePath)));
    Frames(1);
    EXPECT_EQ(menu->currentScene, SceneMenu::SkillTree);
    EXPECT_TRUE(Shown("UpgradeSkill"));
    EXPECT_FALSE(Shown("UpgradeSoldier"));
    EXPECT_TRUE(Shown("MainMenu/Header"));
    PressBack();
    EXPECT_EQ(menu->currentScene, SceneMenu::Soldier);
    EXPECT_TRUE(Shown("UpgradeSoldier"));
    EXPECT_FALSE(Shown("UpgradeSkill"));
    ASSERT_TRUE(Click(Soldier(UpgradeSoldierController::kBackPath)));
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_FALSE(Shown("UpgradeSoldier"));

    // A run's end screens can send the player straight to either panel.
    HudNavigation::mainMenu = MainMenuNavigation::ShowUpgradeSkill;
    // The destination is set before the menu opens, and the skill tree must then be showing
    // without a press.
    OpenMenu();
    EXPECT_EQ(menu->currentScene, SceneMenu::SkillTree);
    EXPECT_TRUE(Shown("UpgradeSkill"));
}

}  // namespace
}  // namespace game::test
