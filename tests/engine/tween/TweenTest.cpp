/*
 * Steps the engine by fixed amounts of time and checks what running tweens write, which callbacks
 * they fire and when they end. The fixture makes an owner object for each test and keeps the last
 * written value and a log of callbacks stamped with the frame number. Tweens advance inside
 * Runtime::Step, so a test sets them up, steps, then compares. Expected log entries count frames
 * from the start of the test, so an extra step changes them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "fixtures/sandbox/EngineSandbox.h"

using namespace engine;

namespace {

struct TweenFixture : engine::test::SandboxTest {
    GameObject* owner = nullptr;
    // Starts outside the 0 to 10 range of Track(), so -1 means that no tween has written yet.
    float value = -1;
    std::vector<std::string> log;
    void SetUp() override {
        SandboxTest::SetUp();
        owner = SceneManager::ActiveScene().CreateGameObject("owner");
    }
    std::function<void()> Note(const std::string& what) {
        // The frame is read when the callback runs, not when Note() is called, so the entry tells
        // in which step it fired.
        return [this, what] { log.push_back(std::to_string(Time::frameCount()) + " " + what); };
    }
    // Linear over one second, so the value is ten times the seconds run: one 0.25 step gives 2.5.
    // The handle is returned so that a test can add a delay or more callbacks before the first
    // step.
    TweenHandle Track() {
        return Tweens::FromTo(owner, 0, 10, 1, [this](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnStart(Note("start"))
            .OnComplete(Note("complete"));
    }
};

}  // namespace

// The delay passes untouched; OnStart comes when it ends; the end value is set before
// OnUpdate, OnStepComplete and OnComplete of the last step.
TEST_F(TweenFixture, DelayThenStartUpdatesAndCompletionInOrder) {
    TweenHandle h = Track().SetDelay(0.5f).OnUpdate([this] { log.push_back("update " + std::to_string(value)); });
    h.OnStepComplete(Note("step"));
    Runtime::Step(0.25);
    EXPECT_EQ(value, -1);
    // 0.75 s have passed in all; the delay takes 0.5 and the rest of this step already counts for
    // the tween, so no time is lost at the boundary.
    Runtime::Step(0.5);  // 0.25 into the tween
    EXPECT_FLOAT_EQ(value, 2.5f);
    Runtime::StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(value, 10);
    // Frame 1 leaves no entry because it falls within the delay. Frames 2 to 5 bring one update
    // each, and the last also brings the step and the completion.
    EXPECT_EQ(log, (std::vector<std::string>{"2 start", "update 2.500000", "update 5.000000", "update 7.500000",
                                             "update 10.000000", "5 step", "5 complete"}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, DeactivatedOrDestroyedOwnerStopsItsTweensWithoutCompleting) {
    Track();
    GameObject* child = SceneManager::ActiveScene().CreateGameObject("child", owner);
    float childValue = 0;
    Tweens::FromTo(child, 0, 1, 1, [&](float v) { childValue = v; }).OnComplete(Note("child complete"));
    Runtime::Step(0.25);
    // The owner is inactive just between two steps, so looking at its state during a step would
    // miss it. Switching it back on does not resume the tweens.
    owner->SetActive(false);  // the child goes inactive with it
    owner->SetActive(true);
    // Two seconds, twice the tween's length: a tween that survived would have reached 10 and
    // logged its completion.
    Runtime::StepFrames(8, 0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // No ease is set on this tween, so the test asks just for a value strictly between the ends.
    EXPECT_GT(childValue, 0);
    EXPECT_LT(childValue, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"1 start"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    GameObject* other = SceneManager::ActiveScene().CreateGameObject("other");
    Tweens::MoveX(other, 5, 1).OnComplete(Note("other complete"));
    Runtime::Step(0.25);
    Destroy(other);
    Runtime::StepFrames(8, 0.25);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Still the single "1 start" entry from above; a completion of the destroyed object's tween
    // would make it two.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenFixture, KillByHandleOrOwnerOptionallyCompleting) {
    TweenHandle a = Track();
    Runtime::Step(0.25);
    a.Kill();
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1 start"}));

    Track().SetDelay(5);
    // The count is 1 because the tween killed by its handle above is already gone. No step runs
    // here, so the completion is logged at once, still in frame 2.
    EXPECT_EQ(Tweens::Kill(owner, true), 1);  // jumps to the end even before it started
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(log.back(), "2 complete");
    EXPECT_FALSE(Tweens::IsTweening(owner));
}

TEST_F(TweenFixture, UnscaledTweenRunsWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    Tweens::FromTo(owner, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::FromTo(owner, 0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    Runtime::Step(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // At half speed a 0.5 s step gives the scaled tween 0.25 s, while the unscaled one gets the
    // full 0.5 and reaches its end.
    Time::SetTimeScale(0.5f);
    Runtime::Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    } cases[] = {
        {LoopType::Restart, 3, 10}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 10}, {LoopType::Incremental, 3, 30}};
    // An even number of yoyo legs ends back at 0 and an odd one at 10; three incremental loops add
    // up to 30.
    for (const Case& c : cases) {
        value = -1;
        // The callback holds this by reference, so the tween has to finish before the iteration
        // ends.
        int steps = 0;
        Tweens::FromTo(owner, 0, 10, 1, [this](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; });
        // A loop takes four steps, so this stops one short of the end: 11 steps, or 2.75 s, for
        // three loops.
        Runtime::StepFrames(c.loops * 4 - 1, 0.25);
        EXPECT_NE(value, c.end);
        // The first step finishes the tween; the second shows that the value stays and no further
        // loop is counted.
        Runtime::StepFrames(2, 0.25);
        EXPECT_FLOAT_EQ(value, c.end) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
    }
    Tweens::FromTo(owner, 0, 10, 1, [this](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 101 whole legs pass, and half of the next one leaves the value midway between 0 and 10.
    Runtime::Step(101.5);  // for ever: a huge step still lands inside a loop
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(Tweens::IsTweening(owner));
}

TEST_F(TweenFixture, MovesWorldOrLocalAxesAndRelative) {
    GameObject* door = SceneManager::ActiveScene().CreateGameObject("door", owner);
    owner->transform().SetPosition({100, 0});
    door->transform().SetLocalPosition({1, 1});
    // Relative, so 1.4 is added to the starting y of 1: 1.7 halfway and 2.4 at the end.
    Tweens::MoveY(door, 1.4f, 1).SetRelative().SetEase(Ease::Linear);
    Tweens::MoveX(owner, 110, 1, Space::World).SetEase(Ease::InCubic);
    Runtime::StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(door->transform().localPosition().y, 1.7f);
    // InCubic at half time is 0.5 cubed, 0.125, so the owner has covered 1.25 of its 10 units.
    EXPECT_FLOAT_EQ(owner->transform().position().x, 100 + 10 * 0.125f);
    Runtime::StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(door->transform().localPosition().y, 2.4f);
    // The parent moved 10 units along x meanwhile; the door's local x stays 1 because its tween
    // leaves that axis alone.
    EXPECT_FLOAT_EQ(door->transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(owner->transform().position().x, 110);

    Tweens::Move(door, {0, 0}, 0.5f, Space::Local);
    Runtime::StepFrames(2, 0.25);
    EXPECT_EQ(door->transform().localPosition(), (Vector2{0, 0}));
}

TEST_F(TweenFixture, ColourChannelsTweenTogether) {
    Color c = Color::White();
    Tweens::Color(
        owner, [&] { return c; }, [&](Color v) { c = v; }, kChannelG | kChannelB, 0, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { c = Color::White(); });
    Runtime::Step(0.25);
    // Halfway from 1 to 0 on green and blue; red and alpha are not in the mask and keep their 1.
    EXPECT_EQ(c, (Color{1, 0.5f, 0.5f, 1}));
    Runtime::Step(0.25);
    // White again because OnComplete runs after the final write; the other order would leave green
    // and blue at 0.
    EXPECT_EQ(c, Color::White());
    Color f = Color::White();
    Tweens::Fade(
        owner, [&] { return f; }, [&](Color v) { f = v; }, 0, 1)
        .SetEase(Ease::Linear);
    Runtime::Step(0.5);
    EXPECT_FLOAT_EQ(f.a, 0.5f);
}

TEST_F(TweenFixture, TweenMadeInACallbackWaitsForTheNextStepAndNoOwnerIsRefused) {
    Tweens::FromTo(owner, 0, 1, 0.25f, [](float) {}).OnComplete([this] {
        Tweens::FromTo(owner, 0, 1, 0.25f, [this](float v) { value = v; }).SetEase(Ease::Linear);
    });
    Runtime::Step(0.25);
    // The first tween ended in this step and made the second, which has not written its start
    // value yet.
    EXPECT_EQ(value, -1);
    Runtime::Step(0.125);
    // 0.125 s of 0.25 s is half way, so the time of the step that created it was not counted.
    EXPECT_FLOAT_EQ(value, 0.5f);

    LogCapture capture;
    TweenHandle none = Tweens::MoveX(nullptr, 1, 1);
    EXPECT_FALSE(none.IsActive());
    none.SetDelay(1).Kill(true);  // harmless on an empty handle
    // One error for the missing owner; the calls on the empty handle add none.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}
