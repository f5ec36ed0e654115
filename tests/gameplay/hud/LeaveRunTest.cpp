// Leaving a run from its screens: a way to a scene that is not there leaves the run as it was,
// with its buttons live and a notice on the HUD; retry still starts the stage again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "gameplay/campaign/CampaignWorld.h"
#include "gameplay/hud/HudNavigation.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace game {
namespace {

// Runs in a campaign world whose menu scene has been unregistered, so a button that leads to the
// menu finds no destination. The tests click buttons by their canvas paths and hand the captured
// log to one shared check of the notice, the logged error and the run itself. The log capture is
// created before the click whose error it must hold.
class LeaveRunTest : public test::CampaignWorld {
protected:
    void SetUp() override {
        test::CampaignWorld::SetUp();
        engine::SceneManager::UnregisterScene(StaticValue::SCENE_MENU);  // the run's screens lead nowhere
        ToPlaying();
    }
    bool NoticeShown() const { return ui->notice.IsShown(); }
    // An absent text widget reads as an empty string instead of being dereferenced.
    std::string NoticeText() const {
        auto* t = ui->notice.FindText("Box/TextNotice");
        return t != nullptr ? t->text() : "";
    }
    // A refused leave must not get halfway: units stay unfrozen and no leave is pending, whereas a
    // retry that goes through does freeze them.
    void ExpectRefusedWithANotice(const engine::LogCapture& log) const {
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(NoticeText(), HudNavigation::kNotAvailable);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Menu'")) << "the log says which scene is missing";
        EXPECT_FALSE(gc()->IsFreezeAllUnits());
        EXPECT_FALSE(gc()->IsInvoking("Leave"));
    }
};

TEST_F(LeaveRunTest, LeavingThePauseScreenForAMissingMenuKeepsTheRunPausedAndItsButtonsLive) {
    ui->hudPause.Open();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    engine::LogCapture log;
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/BtnLeave"));
    ExpectRefusedWithANotice(log);
    EXPECT_EQ(gc()->state(), RunState::Playing);
    EXPECT_TRUE(ui->hudPause.IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the run stays paused behind its pause screen";

    // The notice goes by itself, in real time, and the pause screen still answers.
    Seconds(UIController::kNoticeSeconds + 0.2f);
    EXPECT_FALSE(NoticeShown());
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/BtnResume"));
    EXPECT_FALSE(ui->hudPause.IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LeaveRunTest, EveryWayToTheMenuFromTheLoseScreenIsRefusedAndRetryStillPlaysTheStageAgain) {
    // Posting the end with false brings up the lose screen without playing out a death.
    EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, false);
    ASSERT_TRUE(ui->hudLose.IsShown());
    HudNavigation::mainMenu = MainMenuNavigation::None;
    // All five are pressed in the same run, so each refusal must also leave the next button
    // working.
    for (const char* button : {"BtnSelectStage", "BtnHome", "BtnUpgradeWeapon", "BtnUpgradeSoldier", "BtnUpgradeSkill"}) {
        SCOPED_TRACE(button);
        engine::LogCapture log;
        ASSERT_TRUE(ui->canvas()->Click(std::string("Lose/") + button));
        ExpectRefusedWithANotice(log);
        EXPECT_EQ(gc()->state(), RunState::Ended);
        EXPECT_TRUE(ui->hudLose.IsShown());
        EXPECT_EQ(HudNavigation::mainMenu, MainMenuNavigation::None) << "the menu's way is kept for a real leave";
        Frames(2);
    }

    // The handle reads as null once its controller is destroyed, so the old run can be checked
    // after gc() has moved on to the new one.
    engine::Handle<GameController> before(gc());
    ASSERT_TRUE(ui->canvas()->Click("Lose/BtnRetry"));
    EXPECT_EQ(gc()->state(), RunState::Leaving);
    EXPECT_TRUE(gc()->IsFreezeAllUnits());
    // The 0.2 s past the fade leaves room for the stage to load again.
    Seconds(GameController::kLeaveFadeSeconds + 0.2f);
    ASSERT_NE(gc(), nullptr);
    EXPECT_EQ(before.Get(), nullptr) << "the old run is gone";
    EXPECT_EQ(gc()->state(), RunState::Preparing);
}

}  // namespace
}  // namespace game
