// Slow motion runs on real time, restores the speed and step, and loses no callback.
#include "LevelFixture.h"

#include "level/SlowMotion.h"

namespace level_test {
namespace {

// Drives SlowMotion frame by frame, 60 to the real second, and checks when it ends, which speed
// and physics step it leaves and that callbacks run once. Show starts the slow speed, the frames
// use up its real seconds, and the end restores the time settings and runs the waiting callbacks.
TEST_F(LevelTest, SlowMotionLastsItsRealSecondsAndRestoresSpeedAndStep) {
    auto* slow = scene().CreateGameObject("Camera")->AddComponent<SlowMotion>();
    int calls = 0;
    slow->Show(3.5f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Frames(1);
    // The step shrinks with the speed: 0.02 * 0.2 = 0.004.
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.004f, 1e-6f);
    Frames(208);  // 209 frames: 3.483 s
    EXPECT_TRUE(slow->IsShowing());
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_FALSE(slow->IsShowing());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    Frames(300);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelTest, ASecondShowKeepsTheFirstCallbackAndRestartsTheClock) {
    auto* slow = scene().CreateGameObject("Camera")->AddComponent<SlowMotion>();
    std::vector<int> calls;
    slow->Show(1.0f, [&] { calls.push_back(1); });
    Frames(30);
    // Both callbacks wait for one end, 1 s after this call; the 65 frames below pass it, and they
    // run in the order given.
    slow->Show(1.0f, [&] { calls.push_back(2); });
    EXPECT_EQ(slow->PendingCallbacks(), 2);
    Frames(45);  // 1.25 s after the first Show, 0.75 s after the second
    EXPECT_TRUE(calls.empty());
    Frames(20);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(LevelTest, PausedSlowMotionWaitsAndNeverAsksForAZeroStep) {
    auto* slow = scene().CreateGameObject("Camera")->AddComponent<SlowMotion>();
    int calls = 0;
    slow->Show(0.5f, [&] { ++calls; });
    Frames(1);
    // A step scaled by this speed would be 0, hence the checks on the step and the log.
    engine::Time::SetTimeScale(0);  // the pause screen
    engine::LogCapture log;
    Frames(120);
    EXPECT_TRUE(slow->IsShowing());
    EXPECT_GT(engine::Time::fixedDeltaTime(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    // The 120 paused frames must not count; these 40 cover what is left of the 30 that 0.5 s
    // takes.
    engine::Time::SetTimeScale(SlowMotion::kTimeScale);
    Frames(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelTest, SlowMotionEndsWhenItsObjectIsDeactivated) {
    engine::GameObject* go = scene().CreateGameObject("Camera");
    auto* slow = go->AddComponent<SlowMotion>();
    int calls = 0;
    slow->Show(3.5f, [&] { ++calls; });
    go->SetActive(false);
    // No frame runs in between, so deactivating has to end it at once.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace level_test
