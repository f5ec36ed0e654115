// The soldier's active skill in a campaign stage: the HUD shows its button, the skill key drops
// the bomb strike over the camera onto the stage's enemies, and the button cools down a minute.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignRun.h"
#include "gameplay/campaign/StageOneWorld.h"
#include "gameplay/hud/UIController.h"
#include "profile/records/ProfileWorld.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "profile/static/StatsAssets.h"
#include "soldier/Devaz_0.h"
#include "units/CombatServices.h"
#include "weapons/bombs/FallingBomb.h"

namespace game::test {
namespace {

class SkillsInStageTest : public StageOneWorld {
protected:
    // The stage, its boosters chosen and the soldier on the ground.
    static void StartStage() {
        ASSERT_TRUE(LoadStage());
        EventDispatcher::Instance().PostEvent<EventID::SelectBoosterDone>(nullptr);
        WaitForSoldier();
    }
    static float EnemyHp() {
        float hp = 0;
        gc()->ForEachUnit([&](BaseUnit& u) {
            if (u.gameObject()->CompareTag(StaticValue::TAG_ENEMY)) hp += u.stats.hp;
        });
        return hp;
    }
};

// The soldier raised on the soldier panel plays at that level: his hit points and speed are
// those of his level's statistics, not the first level's.
TEST_F(SkillsInStageTest, TheSoldierPlaysAtTheLevelHisRecordHolds) {
    for (int i = 0; i < 5; ++i) records().playerDevaz.IncreaseDevazLevel(0);
    ASSERT_EQ(records().playerDevaz.GetDevazLevel(0), 6);
    ASSERT_NO_FATAL_FAILURE(StartStage());
    auto* soldier = dynamic_cast<Devaz_0*>(gc()->Player());
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->level, 6);
    auto level6 = StatsAssets::Load<SO_BaseUnitStats>("Scriptable Object/Devaz/0/devaz_0_lv6");
    auto level1 = StatsAssets::Load<SO_BaseUnitStats>("Scriptable Object/Devaz/0/devaz_0_lv1");
    ASSERT_TRUE(level6 && level1);
    ASSERT_GT(level6->HP(), level1->HP());
    EXPECT_FLOAT_EQ(soldier->stats.maxHp, level6->HP());
    EXPECT_FLOAT_EQ(soldier->stats.hp, level6->HP());
}

TEST_F(SkillsInStageTest, TheSkillKeyDropsTheBombStrikeOnTheStageAndTheButtonCoolsDown) {
    PlayerDevazSkillData levels = *records().playerDevazSkills.GetDevazSkillProgress(0);
    levels[5] = 3;  // the bomb strike at its top level
    records().playerDevazSkills.Put(0, std::move(levels));
    ASSERT_NO_FATAL_FAILURE(StartStage());
    ASSERT_TRUE(gc()->IsGameStarted);
    Frames(120);  // the first enemies come on screen
    auto* soldier = dynamic_cast<Devaz_0*>(gc()->Player());
    ASSERT_NE(soldier, nullptr);
    UIController* ui = UIController::Current();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->ingame.Find("Controls/BtnSkill"), nullptr);
    EXPECT_TRUE(ui->ingame.Find("Controls/BtnSkill")->activeSelf()) << "shown to a soldier with an active skill";
    engine::ui::Button* button = ui->ingame.FindButton("Controls/BtnSkill");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->interactable);

    const float hpBefore = EnemyHp();
    ASSERT_GT(hpBefore, 0);
    engine::Input::Scripted().Tap(engine::InputNames::kSkill);
    Frames(2);
    EXPECT_FALSE(soldier->isReadyBomb);
    EXPECT_FALSE(button->interactable) << "cooling down";
    auto edges = CombatServices::Current().Edges();
    ASSERT_TRUE(edges.has_value());
    for (auto* bomb : engine::SceneManager::ActiveScene().FindObjectsOfType<BombSupportSkill>()) {
        EXPECT_GE(bomb->transform().position().x, edges->left);
        EXPECT_LE(bomb->transform().position().x, edges->right);
        EXPECT_GT(bomb->transform().position().y, edges->top);
    }
    Frames(180);
    EXPECT_EQ(soldier->bombsReleased, 20);
    EXPECT_LT(EnemyHp(), hpBefore) << "the bombs reached the enemies";
    EXPECT_EQ(ui->ingame.FindText("Controls/BtnSkill/TextCooldown")->text(), "57");

    Frames(58 * 60);
    EXPECT_TRUE(soldier->isReadyBomb);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace game::test
