// The loading screen: held activation with its 3-second minimum, the tip line, and a scene name
// that names no scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/Loading.h"
#include "frontend/flow/Popup.h"

namespace game::test {
namespace {

// Shows the loading screen for a chosen target scene and steps time to see when the active scene
// changes. The target is read from the static Loading::nextScene, so each test that shows the
// screen sets it first. The tip list is static as well and one test empties it, so tear-down
// restores it before the base fixture ends.
class LoadingTest : public FlowTest {
protected:
    void TearDown() override {
        Loading::ResetTips();
        FlowTest::TearDown();
    }
    static engine::ui::Text* TipText() {
        return Popup::Instance()->canvas()->Find<engine::ui::Text>("Popup/Loading/Tip");
    }
};

TEST_F(LoadingTest, AQuickLoadStillKeepsTheScreenUpForThreeSecondsOfTheRunsOwnTime) {
    Loading::nextScene = "FlowTo";
    Loading* loading = Popup::Instance()->loading();
    loading->Show();
    EXPECT_TRUE(loading->IsShown());
    Frames(10);  // the engine's load is complete after a few frames
    // Progress is full while the old scene is still active: loading has finished but activation is
    // being held.
    EXPECT_FLOAT_EQ(loading->progress(), 1.0f);
    EXPECT_EQ(ActiveScene(), "FlowFrom");
    Seconds(2.7);  // 2.87 s since the screen came up
    EXPECT_EQ(ActiveScene(), "FlowFrom") << "activated before the minimum";
    // Brings the total to about 3.17 s, past the minimum.
    Seconds(0.3);
    EXPECT_EQ(ActiveScene(), "FlowTo");
}

TEST_F(LoadingTest, ShowStopsTheMusic) {
    audio().PlayMusic("music_menu");
    Loading::nextScene = "FlowTo";
    Popup::Instance()->ShowLoading();
    EXPECT_EQ(audio().CurrentMusic(), "");
    EXPECT_FALSE(audio().IsMusicPlaying());
}

TEST_F(LoadingTest, ASceneNameThatNamesNoSceneLeavesTheScreenUp) {
    engine::LogCapture log;
    Loading::nextScene = "NoSuchScene";
    Loading* loading = Popup::Instance()->loading();
    loading->Show();
    // Waits a second beyond the minimum, so the screen is not merely up because of the hold.
    Seconds(4);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_EQ(ActiveScene(), "FlowFrom");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
}

TEST_F(LoadingTest, TheTipLineIsUpperCasedAndAnEmptyListGivesAnEmptyLine) {
    engine::Random random(7);
    EXPECT_EQ(Loading::TipLine({}, random), "");
    // A single entry leaves nothing to chance, so the expected line does not depend on the seed.
    // The prefix is upper-cased along with the tip.
    EXPECT_EQ(Loading::TipLine({"Crouch to dodge."}, random), "TIPS: CROUCH TO DODGE.");

    Loading::SetTips({});
    Loading::nextScene = "FlowTo";
    Popup::Instance()->ShowLoading();
    ASSERT_NE(TipText(), nullptr);
    EXPECT_EQ(TipText()->text(), "");
}

TEST_F(LoadingTest, TheGamesTipsAreShortLinesOfText) {
    Loading::ResetTips();
    const auto& tips = Loading::Tips();
    EXPECT_GE(tips.size(), 10u);
    for (const auto& tip : tips) {
        EXPECT_FALSE(tip.empty());
        EXPECT_LE(tip.size(), 80u) << tip;  // one line at the loading screen's size
    }
}

TEST_F(LoadingTest, EachShowPicksOneGuidePicture) {
    Loading::nextScene = "FlowTo";
    Loading* loading = Popup::Instance()->loading();
    loading->Show();
    auto* guides = Popup::Instance()->canvas()->Find("Popup/Loading/Guides");
    ASSERT_NE(guides, nullptr);
    // With fewer than two pictures, finding exactly one active would say nothing about the choice.
    ASSERT_GE(guides->children().size(), 2u);
    int shown = 0;
    for (const auto& g : guides->children()) shown += g->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The index counts in the order of the canvas children, so it must point at the one active
    // picture.
    EXPECT_TRUE(guides->children()[static_cast<size_t>(loading->guideIndex())]->activeSelf());
}

}  // namespace
}  // namespace game::test
