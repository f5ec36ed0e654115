/*
 * Steps a ClipAnimator frame by frame and checks the positions, rotations, active flags and
 * callbacks it produces. The tests share one hierarchy, a boat holding a door holding a splash,
 * and three clips set up before each test. Play, CrossFade or PlayQueued picks the clip,
 * Runtime::Step moves it on, and the asserts read the objects back. Both callbacks append to one
 * log stamped with the frame number, so a single comparison checks order, frame and absence of
 * repeats.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fixtures/sandbox/EngineSandbox.h"

using namespace engine;

namespace {

struct ClipFixture : engine::test::SandboxTest {
    GameObject* boat = nullptr;
    GameObject* door = nullptr;
    GameObject* splash = nullptr;
    ClipAnimator* anim = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        SandboxTest::SetUp();
        boat = SceneManager::ActiveScene().CreateGameObject("boat");
        door = SceneManager::ActiveScene().CreateGameObject("door", boat);
        splash = SceneManager::ActiveScene().CreateGameObject("splash", door);
        anim = boat->AddComponent<ClipAnimator>();
        // "close" begins at y 2, where "open" ends, and runs the same track backwards. The first
        // curve of "bob" has no path, so it turns the boat itself, while "door/splash" reaches a
        // grandchild.
        anim->Configure(Json::parse(R"({"clips": [
            {"name": "open", "duration": 1, "curves": [
                {"path": "door", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 2]}]}],
             "events": [{"time": 0.5, "name": "half", "int": 3}]},
            {"name": "close", "duration": 1, "curves": [
                {"path": "door", "property": "position", "keys": [{"time": 0, "value": [0, 2]}, {"time": 1, "value": [0, 0]}]}]},
            {"name": "bob", "duration": 0.5, "loop": true, "curves": [
                {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]},
                {"path": "door/splash", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.25, "value": true}]}]}
        ]})"));
        anim->onEvent = [this](const ClipEvent& e) {
            log.push_back(std::to_string(Time::frameCount()) + " " + e.name);
        };
        anim->onComplete = [this](const std::string& c) {
            log.push_back(std::to_string(Time::frameCount()) + " complete " + c);
        };
    }
    float DoorY() const { return door->transform().localPosition().y; }
};

}  // namespace

TEST_F(ClipFixture, PlayWritesKeysFiresEventsAndCompletesOnce) {
    int handled = 0;
    // The named handler works beside onEvent: the log gets its line and handled gets the 3, which
    // a second firing would turn into 6.
    anim->SetEventHandler("half", [&](const ClipEvent& e) { handled += e.intValue; });
    ASSERT_TRUE(anim->Play("open"));
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(DoorY(), 0.5f);
    // These are frames 2 to 6: the clip reaches 0.5 s on frame 2 and 1 s on frame 4, and the two
    // frames beyond its end must log nothing more.
    Runtime::StepFrames(5, 0.25);
    EXPECT_FLOAT_EQ(DoorY(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"2 half", "4 complete open"}));
    EXPECT_EQ(handled, 3);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->currentClip(), "open");
    door->transform().SetLocalPosition({0, 7});  // a finished clip no longer writes
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(DoorY(), 7);
}

TEST_F(ClipFixture, CrossFadeBlendsFromTheShownValues) {
    anim->Play("open");
    Runtime::StepFrames(2, 0.25);  // door at 1
    // The fade starts from the y of 1 on show and holds it still. Had "open" run on, it would
    // stand at 1.5 after the next step and the half-way blend would give 1.5, not 1.25.
    anim->CrossFade("close", 0.5f);
    EXPECT_FLOAT_EQ(DoorY(), 1);
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(DoorY(), 1.25f);  // halfway from 1 to close's 1.5
    Runtime::Step(0.25);
    EXPECT_FLOAT_EQ(DoorY(), 1.0f);  // close's own value
    EXPECT_TRUE(anim->IsPlaying("close"));
    EXPECT_EQ(log, (std::vector<std::string>{"2 half"}));  // the interrupted clip never completes
}

TEST_F(ClipFixture, QueuedClipStartsWhenTheCurrentOneCompletes) {
    anim->Play("open");
    anim->PlayQueued("close");
    // Frame 4 completes "open"; the fifth step then takes "close" to 0.25 s, so y is 2 - 0.5 =
    // 1.5.
    Runtime::StepFrames(5, 0.25);
    EXPECT_TRUE(anim->IsPlaying("close"));
    EXPECT_FLOAT_EQ(DoorY(), 1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"2 half", "4 complete open"}));

    anim->Stop();
    EXPECT_TRUE(anim->PlayQueued("open"));  // nothing plays: at once
    EXPECT_TRUE(anim->IsPlaying("open"));
}

TEST_F(ClipFixture, LoopingClipTogglesChildrenAndCompletesEachLoop) {
    anim->Play("bob");
    // Play has already applied the keys at time 0, before any step.
    EXPECT_FALSE(splash->activeSelf());
    Runtime::Step(0.3);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_NEAR(boat->transform().localRotation(), 6, 1e-4);
    Runtime::Step(0.3);  // wraps: 0.1 into the second loop
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"2 complete bob"}));
}

TEST_F(ClipFixture, UnscaledClipRunsWhileTheGameIsPaused) {
    anim->Play("open");
    Time::SetTimeScale(0);
    Runtime::Step(0.5);
    EXPECT_FLOAT_EQ(DoorY(), 0);
    anim->unscaledTime = true;
    Runtime::Step(0.5);
    EXPECT_FLOAT_EQ(DoorY(), 1);
}

TEST_F(ClipFixture, DefaultClipReplaysWhenTheObjectIsShownAgain) {
    anim->defaultClip = "open";
    boat->SetActive(false);
    // Reactivation starts the default clip, as it was named after the component was added.
    boat->SetActive(true);
    Runtime::StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(DoorY(), 2);
    boat->SetActive(false);
    boat->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("open"));
    // The first pose is back at once, not one frame late.
    EXPECT_FLOAT_EQ(DoorY(), 0);
}

TEST_F(ClipFixture, UnknownClipsAndBadCurvesAreLogged) {
    LogCapture capture;
    EXPECT_FALSE(anim->Play("sink"));
    EXPECT_TRUE(capture.Contains("Clip not found: sink on boat"));
    anim->Configure(Json::parse(R"({"clips": [{"name": "x", "curves": [{"property": "size", "keys": []}]}]})"));
    EXPECT_TRUE(capture.Contains("/clips/0/curves/0/property"));
    EXPECT_EQ(anim->FindClip("x"), nullptr);
}
