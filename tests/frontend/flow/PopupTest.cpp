// The scene's dialogs: the notice dialog's buttons and callbacks, upper-cased texts, the reward
// dialog, the toast and the rate dialog, pressed through the canvas as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/Popup.h"
#include "frontend/flow/Toast.h"

namespace game::test {
namespace {

using PopupType = Popup::PopupType;

// Opens dialogs through Popup and then works on the canvas beneath it: visibility and text are
// read by widget path, and buttons are pressed by path so that their real wiring runs. The popup
// and canvas pointers are fetched once in set-up and belong to the "FlowFrom" scene. A test that
// loads another scene must therefore fetch the new scene's popup and leave these members alone.
class PopupTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        popup = Popup::Instance();
        canvas = popup->canvas();
        ASSERT_NE(canvas, nullptr);
    }
    // Looks at the whole parent chain, so a widget inside a hidden panel counts as not shown even
    // if it is active itself. A path that names no widget also gives false.
    bool Shown(const std::string& path) const {
        engine::ui::Widget* w = canvas->Find("Popup/" + path);
        return w != nullptr && w->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        auto* t = canvas->Find<engine::ui::Text>("Popup/" + path);
        return t != nullptr ? t->text() : "<missing>";
    }
    bool Click(const std::string& path) { return canvas->Click("Popup/" + path); }

    Popup* popup = nullptr;
    engine::ui::UiCanvas* canvas = nullptr;
};

TEST_F(PopupTest, YesNoWithoutCallbacksBothButtonsSimplyClose) {
    // The dialog is opened afresh for each button, because the first press closes it.
    for (const char* button : {"Notice/Box/BtnYes", "Notice/Box/BtnNo"}) {
        popup->Show("Do you want to exit game?", "confirmation", PopupType::YesNo);
        ASSERT_TRUE(popup->IsShowing());
        EXPECT_TRUE(Shown("Notice/Box/BtnYes"));
        EXPECT_TRUE(Shown("Notice/Box/BtnNo"));
        EXPECT_FALSE(Shown("Notice/Box/BtnOk"));
        ASSERT_TRUE(Click(button)) << button;
        EXPECT_FALSE(popup->IsShowing()) << button;
    }
}

TEST_F(PopupTest, EachButtonCallsItsOwnCallbackOnceAndHideForgetsThem) {
    int yes = 0, no = 0;
    popup->Show(
        "Quit?", "confirmation", PopupType::YesNo, [&] { ++yes; }, [&] { ++no; });
    ASSERT_TRUE(Click("Notice/Box/BtnNo"));
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    // Calls the handler directly, since a closed dialog has no button to press.
    popup->Yes();  // the dialog is closed and its callbacks gone
    EXPECT_EQ(yes, 0);

    popup->Show(
        "Quit?", "confirmation", PopupType::YesNo, [&] { ++yes; }, [&] { ++no; });
    // Hiding is not an answer: neither callback runs, and both are dropped, so the direct calls
    // that follow leave the counts at 0 and 1.
    popup->Hide();
    popup->Yes();
    popup->No();
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
}

TEST_F(PopupTest, ACallbackMayOpenTheNextDialog) {
    // The first dialog has to be closed before its callback runs; closing it afterwards would take
    // down the second dialog, which the callback has just opened.
    popup->Show("First", "", PopupType::YesNo, [&] { popup->Show("Second", "", PopupType::Ok); });
    ASSERT_TRUE(Click("Notice/Box/BtnYes"));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(Text("Notice/Box/Content"), "SECOND");
    EXPECT_TRUE(Shown("Notice/Box/BtnOk"));
    EXPECT_FALSE(Shown("Notice/Box/BtnYes"));
}

TEST_F(PopupTest, TheContentIsUpperCasedTheTitleIsNotShownAndTheDialogSoundsAtMinus20Db) {
    popup->Show("New version available, please update the game", "Update", PopupType::Ok);
    EXPECT_EQ(Text("Notice/Box/Content"), "NEW VERSION AVAILABLE, PLEASE UPDATE THE GAME");
    EXPECT_FALSE(Shown("Notice/Box/Reward"));
    EXPECT_EQ(audio().PlayCount("sfx_show_dialog"), 1);
    // A gain in decibels becomes a linear level as 10^(dB/20), so -20 dB gives 10^-1 = 0.1 at full
    // channel volume.
    EXPECT_NEAR(audio().LastChannelLevel(), std::pow(10.0f, -20.0f / 20.0f), 1e-3f);
    // Walks the box's direct children and checks the text widgets among them, to show that the
    // title passed to Show appears in none of them.
    for (const auto& child : canvas->Find("Popup/Notice/Box")->children())
        if (auto* t = dynamic_cast<engine::ui::Text*>(child.get())) {
            EXPECT_NE(t->text(), "Update");
        }
    ASSERT_TRUE(Click("Notice/Box/BtnOk"));
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PopupTest, TheRewardDialogShowsOneCellPerRewardAndItsDefaultText) {
    int ok = 0;
    // Passing no text selects the default line checked below; passing a string replaces it.
    popup->ShowReward({{RewardType::Coin, 500}, {RewardType::Gem, 5}}, std::nullopt, [&] { ++ok; });
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(Shown("Notice/Box/Reward"));
    EXPECT_FALSE(Shown("Notice/Box/Content"));
    EXPECT_EQ(Text("Notice/Box/Reward/Text"), "YOU'VE GOT REWARDS!");
    int cells = 0;
    // Counts active cells instead of all children, so cells that are present but switched off do
    // not matter.
    for (const auto& c : canvas->Find("Popup/Notice/Box/Reward/Cells")->children()) cells += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(cells, 2);
    EXPECT_EQ(audio().PlayCount("sfx_get_reward"), 1);
    EXPECT_FALSE(Shown("Notice/Box/BtnYes"));
    ASSERT_TRUE(Click("Notice/Box/BtnOk"));
    EXPECT_EQ(ok, 1);

    popup->ShowReward({}, std::string("Box opened"));
    // A reward text is shown as given, unlike a notice's content, which is upper-cased.
    EXPECT_EQ(Text("Notice/Box/Reward/Text"), "Box opened");
    // The reward dialog and the notice share one box, so showing a notice has to bring back the
    // content text that the reward hid.
    popup->Show("plain again");
    EXPECT_TRUE(Shown("Notice/Box/Content")) << "a notice after a reward hid its text";
}

TEST_F(PopupTest, TheToastIsUpperCasedAndStaysUpForItsLength) {
    struct Case {
        Popup::ToastLength length;
        double upAt, goneAt;
    };
    // The times bracket each length: a normal toast ends between 1.9 and 2.1 s, a long one between
    // 3.4 and 3.6 s.
    for (Case c : {Case{Popup::ToastLength::Normal, 1.9, 2.1}, Case{Popup::ToastLength::Long, 3.4, 3.6}}) {
        popup->ShowToastMessage("Fetching data failed", c.length);
        EXPECT_EQ(Text("Toast/Text"), "FETCHING DATA FAILED");
        Seconds(c.upAt);
        EXPECT_TRUE(popup->IsToastShown()) << c.upAt;
        // Waits for the difference alone, because the clock already stands at upAt; for the normal
        // toast that is 2.1 - 1.9 = 0.2 s.
        Seconds(c.goneAt - c.upAt);
        EXPECT_FALSE(popup->IsToastShown()) << c.goneAt;
    }
}

TEST_F(PopupTest, TheRateDialogsLaterButtonClosesItWithAClick) {
    popup->ShowRateUs();
    EXPECT_TRUE(popup->IsRateShown());
    ASSERT_TRUE(Click("Rate/Box/BtnLater"));
    EXPECT_FALSE(popup->IsRateShown());
    EXPECT_EQ(audio().PlayCount("sfx_click"), 1);
}

TEST_F(PopupTest, AStandAloneToastShowsItsTextAndDestroysItselfAfterFourSeconds) {
    Toast* toast = Toast::Create("Failed to login to Facebook!");
    EXPECT_EQ(toast->text(), "Failed to login to Facebook!");
    // A handle can still be asked whether its object exists after the toast has destroyed itself;
    // the raw toast pointer must not be used by then.
    engine::Handle<engine::GameObject> object(toast->gameObject());
    Seconds(3.9);
    EXPECT_TRUE(object.IsValid());
    Seconds(0.2);
    EXPECT_FALSE(object.IsValid());
}

TEST_F(PopupTest, OnePopupPerSceneAndItGoesWithItsScene) {
    EXPECT_EQ(Popup::Instance(), popup);
    engine::SceneManager::LoadSceneNow("FlowTo");
    Popup* next = Popup::Instance();
    EXPECT_NE(next->gameObject()->scene(), nullptr);
    EXPECT_EQ(next->gameObject()->scene(), &engine::SceneManager::ActiveScene());
    EXPECT_FALSE(next->IsShowing());
}

// A scene's dialogs are read from their screen file when something is first shown: a scene that
// only asks whether a dialog is up (the menu, every frame) never builds them.
TEST_F(PopupTest, TheScreenIsReadWhenADialogIsFirstShown) {
    engine::SceneManager::LoadSceneNow("FlowTo");
    Popup* fresh = Popup::Instance();
    // Taken from the game object directly, so the check for an empty canvas does not go through
    // Popup.
    auto* raw = fresh->gameObject()->GetComponent<engine::ui::UiCanvas>();
    ASSERT_NE(raw, nullptr);
    EXPECT_FALSE(fresh->IsShowing());
    EXPECT_FALSE(fresh->IsToastShown());
    EXPECT_FALSE(fresh->IsRateShown());
    EXPECT_FALSE(fresh->IsInstantLoading());
    // Hiding a popup that has shown nothing must be harmless and must not build the screen either.
    fresh->Hide();
    EXPECT_TRUE(raw->root().children().empty()) << "asking and hiding read nothing";
    fresh->Show("Hello", "", PopupType::Ok);
    EXPECT_TRUE(fresh->IsShowing());
    auto* content = raw->Find<engine::ui::Text>("Popup/Notice/Box/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), "HELLO");
}

}  // namespace
}  // namespace game::test
