// A GamePlay scene reached through the loading screen (as the menu reaches it) runs with its own
// run services, with the player's loadout, and they go with the scene.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/Popup.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/StageRunServices.h"
#include "profile/static/GameData.h"
#include "soldier/DevazRun.h"
#include "units/CombatServices.h"
#include "vehicles/RideServices.h"

namespace game::test {
namespace {

class GamePlayEntryTest : public FlowTest {
protected:
    GamePlayEntryTest() : FlowTest(GamePart::All) {}
};

TEST_F(GamePlayEntryTest, TheSceneMakesItsRunServicesWithThePlayersChoices) {
    GameData::Instance().isAutoFire = true;  // the player's choice, carried in the loadout
    GameData::Instance().mode = GameMode::Campaign;
    GameData::Instance().currentStage = StageData{"1.1", Difficulty::Normal};
    RegisterGamePlayScene();

    Loading::nextScene = StaticValue::SCENE_GAME_PLAY;
    Popup::Instance()->ShowLoading();
    Seconds(3.2);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    auto* services = scene.FindService<StageRunServices>();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(&DevazRun::Current(), static_cast<DevazRun*>(services));
    EXPECT_EQ(&CombatServices::Current(), static_cast<CombatServices*>(services));
    EXPECT_EQ(scene.Provided<RideServices>(), static_cast<RideServices*>(services));
    EXPECT_TRUE(DevazRun::Current().Loadout().isAutoFire);

    engine::SceneManager::LoadSceneNow("FlowFrom");
    EXPECT_EQ(engine::SceneManager::ActiveScene().FindService<StageRunServices>(), nullptr);
}

}  // namespace
}  // namespace game::test
