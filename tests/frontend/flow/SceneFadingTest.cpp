// The fader: a fade asked for during a fade is ignored, the ping-pong's order, loading a scene
// while black, and one fader for the whole process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/Singleton.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/Loading.h"
#include "frontend/flow/Popup.h"
#include "frontend/flow/SceneFading.h"

namespace game::test {
namespace {

using FadeAlpha = SceneFading::FadeAlpha;

// Drives the fader with rates in alpha per second and checks alpha, callbacks and the active scene
// at chosen moments. A full fade lasts 1/rate seconds, so the waits follow from the rate. The
// fader outlives scene loads, which lets one test follow it from the old scene into the new one.
class SceneFadingTest : public FlowTest {};

TEST_F(SceneFadingTest, AFadeAskedForDuringAFadeIsIgnored) {
    SceneFading* fader = SceneFading::Instance();
    std::vector<std::string> calls;
    // At rate 2 the way to black takes 1 / 2 = 0.5 s.
    fader->FadeAlphaTo(FadeAlpha::Black, 2.0f, false, [&] { calls.push_back("black"); });
    EXPECT_TRUE(fader->isFading());
    Frames(5);
    fader->FadeAlphaTo(FadeAlpha::Transparent, 2.0f, false, [&] { calls.push_back("second"); });
    // About 0.38 s after the start alpha is near 0.77. Had the second request been taken, it would
    // have fallen back to 0 by now.
    Seconds(0.3);
    EXPECT_GT(fader->alpha(), 0.5f) << "the second fade turned the first around";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
    EXPECT_FALSE(fader->isFading());
    // The ignored request's callback is dropped, not kept for later.
    EXPECT_EQ(calls, std::vector<std::string>{"black"});
}

TEST_F(SceneFadingTest, TheRateIsAlphaPerSecondAndResetAfterFinishGoesBackToClear) {
    SceneFading* fader = SceneFading::Instance();
    bool done = false;
    fader->FadeAlphaTo(FadeAlpha::Black, 2.0f, true, [&] { done = true; });
    Seconds(0.25);
    // 0.25 s at rate 2 is 0.5; the tolerance leaves room for a frame's step of about 0.03.
    EXPECT_NEAR(fader->alpha(), 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
}

TEST_F(SceneFadingTest, PingPongGoesToBlackCallsThenComesBackAndCallsAgain) {
    SceneFading* fader = SceneFading::Instance();
    std::vector<std::string> calls;
    // Starts outside the alpha range, so the later check cannot pass unless the callback ran.
    float alphaAtBlack = -1;
    fader->FadePingPongBlackAlpha(
        4.0f,
        [&] {
            calls.push_back("toBlack");
            alphaAtBlack = fader->alpha();
        },
        [&] { calls.push_back("finish"); });
    // Each direction takes 0.25 s at rate 4, so one second is ample for both.
    Seconds(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"toBlack", "finish"}));
    EXPECT_FLOAT_EQ(alphaAtBlack, 1.0f);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
}

TEST_F(SceneFadingTest, WithoutTheLoadingScreenTheSceneIsLoadedWhileTheScreenIsBlack) {
    SceneFading* fader = SceneFading::Instance();
    fader->FadeOutAndLoadScene("FlowTo", false, 4.0f);
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "FlowFrom");
    Seconds(0.1);  // black after 0.25 s: the scene is swapped then
    EXPECT_EQ(ActiveScene(), "FlowTo");
    // At 0.3 s the fade back has run for only about 0.05 s, so alpha is still near 0.8.
    EXPECT_GT(fader->alpha(), 0.5f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
    EXPECT_EQ(SceneFading::Instance(), fader) << "the fader did not survive the scene load";
}

TEST_F(SceneFadingTest, WithTheLoadingScreenItLoadsThroughItWithoutAFade) {
    SceneFading* fader = SceneFading::Instance();
    fader->FadeOutAndLoadScene("FlowTo", true, 2.0f);
    EXPECT_EQ(Loading::nextScene, "FlowTo");
    EXPECT_TRUE(Popup::Instance()->loading()->IsShown());
    // No fade is started on this path; the loading screen covers the change instead.
    EXPECT_FALSE(fader->isFading());
    Seconds(3.2);
    EXPECT_EQ(ActiveScene(), "FlowTo");
}

TEST_F(SceneFadingTest, ASecondFaderDestroysItselfAndTheFirstLivesAcrossScenes) {
    SceneFading* first = SceneFading::Instance();
    EXPECT_TRUE(engine::SceneManager::IsPersistent(first->gameObject()));
    engine::GameObject* copy = engine::SceneManager::ActiveScene().CreateGameObject("Copy");
    copy->AddComponent<SceneFading>();
    // Gives the second fader a frame in which to remove its whole game object.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::Find("Copy"), nullptr);
    engine::SceneManager::LoadSceneNow("FlowTo");
    // Comparing pointers shows that the same fader survived and was not replaced by a new one.
    EXPECT_EQ(SceneFading::Instance(), first);
}

}  // namespace
}  // namespace game::test
