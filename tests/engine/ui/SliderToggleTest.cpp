// Sliders (press, drag, clamping, whole numbers, range changes) and toggle groups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {

// Both anchors and the pivot sit at the zero corner, so sizeDelta is the whole size and {x, y} is
// that corner itself. Under the canvas root this lets a test read pointer positions straight off
// the numbers it passes in.
template <class T>
T* Place(Widget& parent, const char* name, float x, float y, float w, float h) {
    auto* t = parent.Add<T>(name);
    t->SetAnchors({0, 0}, {0, 0});
    t->pivot = {0, 0};
    t->anchoredPosition = {x, y};
    t->sizeDelta = {w, h};
    return t;
}

// The slider covers x from 100 to 500 and y from 100 to 140 with a range of 0 to 10, so a pointer
// at x stands for (x - 100) / 400 * 10. Every notified value lands in changes, in order.
class UiSlider : public ::testing::Test {
protected:
    UiCanvas canvas;
    Slider* slider = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        slider = Place<Slider>(canvas.root(), "Volume", 100, 100, 400, 40);
        slider->SetRange(0, 10);
        // Connected after SetRange, so nothing the setup does can show up in changes.
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
    }
};

TEST_F(UiSlider, PressAndDragSetTheValueAndClampAtTheEnds) {
    canvas.PointerDown({200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // x = 400 is 300 of 400 along, hence 7.5. y = 300 is well outside the track, so only the press
    // has to hit the slider; later moves use x alone.
    canvas.PointerMove({400, 300});  // dragging off the track still follows along it
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    canvas.PointerMove({2000, 120});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    canvas.PointerMove({-50, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    canvas.PointerUp({-50, 120});
    // x = 300 would read as 5 if the slider were still held.
    canvas.PointerMove({300, 120});  // no longer held
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // One entry for each change of value: the release at the spot of the last move and the move
    // after it add none.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10, 0}));
}

// The cases run in order on one slider, so each starts from the value the previous one left.
// Reordering them changes which sets count as changes.
TEST_F(UiSlider, ValuesFromCodeAreCleanedAndNotifiedOnlyOnChange) {
    struct Case {
        float set;
        float expected;
    };
    // The repeated 3 is there to cause no second notice. NaN falls to the minimum instead of
    // slipping through comparisons that are false for it, and infinity clamps to the maximum.
    const Case cases[] = {{3, 3},
                          {3, 3},
                          {-4, 0},
                          {12, 10},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 10}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    // Six sets, five notices: the second 3 is the missing one.
    EXPECT_EQ(changes, (std::vector<float>{3, 0, 10, 0, 10}));

    // The withdrawal form lowers the maximum to the balance: the value follows.
    slider->SetRange(0, 4);
    // The value was 10, so shrinking the range to 0..4 pulls it down to 4 and notifies. The silent
    // set to 1 afterwards adds no entry, which is why the last one is still 4.
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(changes.back(), 4);
}

TEST_F(UiSlider, WholeNumbersRoundHalfToEven) {
    slider->SetWholeNumbers(true);
    // 2.5 and 3.5 are exact in binary, so they are true ties: rounding half up would give 3 for
    // the first one.
    const float cases[][2] = {{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {9.6f, 10}};
    for (const auto& c : cases) {
        slider->SetValue(c[0]);
        EXPECT_FLOAT_EQ(slider->value(), c[1]) << c[0];
    }
    // 37% along the track is 3.7 in the range, so pointer input goes through the same rounding and
    // ends at 4.
    canvas.PointerDown({100 + 400 * 0.37f, 120});
    EXPECT_FLOAT_EQ(slider->value(), 4);
    canvas.PointerUp({0, 0});
}

TEST_F(UiSlider, DisabledSliderIgnoresThePointer) {
    // Enabled, the same gesture would have given 5 and then 7.5.
    slider->interactable = false;
    canvas.PointerDown({300, 120});
    canvas.PointerMove({400, 120});
    canvas.PointerUp({400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST(UiToggle, GroupMembersAreExclusive) {
    UiCanvas canvas;
    auto* panel = canvas.root().Add<Widget>("Difficulty");
    panel->Stretch();
    std::vector<std::string> log;
    Toggle* t[3];
    const char* names[] = {"Normal", "Hard", "Crazy"};
    for (int i = 0; i < 3; ++i) {
        t[i] = Place<Toggle>(*panel, names[i], 100.0f + 200 * i, 100, 150, 80);
        t[i]->group = "difficulty";
        // i is captured by value because the loop variable is gone when the callback runs; log and
        // names live as long as the test.
        t[i]->onValueChanged = [&log, i, &names](bool on) {
            log.push_back(std::string(names[i]) + (on ? " on" : " off"));
        };
    }
    auto* loose = Place<Toggle>(canvas.root(), "AutoLogin", 100, 400, 80, 80);  // in no group
    loose->SetIsOn(true);
    log.clear();

    t[0]->SetIsOn(true);
    EXPECT_TRUE(canvas.Click("Difficulty/Hard"));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    // The member that loses its place reports off before the new one reports on, so a listener
    // does not see two members on in between.
    EXPECT_EQ(log, (std::vector<std::string>{"Normal on", "Normal off", "Hard on"}));
    // Tapping the one that is on keeps it on; a loose toggle just flips.
    log.clear();
    canvas.Click("Difficulty/Hard");
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(loose->isOn());
    canvas.Click("AutoLogin");
    EXPECT_FALSE(loose->isOn());
    // Set from code without notice: the group still stays exclusive.
    t[2]->SetIsOnWithoutNotify(true);
    // The silent set also switches the previous member off silently: Hard goes off, yet the log
    // stays empty.
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_TRUE(log.empty());
    int on = 0;
    for (auto* x : t) on += x->isOn();
    EXPECT_EQ(on, 1);
}

// The checkmark child and the sprite are both checked after a draw, once for each state of the
// toggle.
TEST(UiToggle, CheckmarkFollowsTheValue) {
    UiCanvas canvas;
    auto* toggle = canvas.root().Add<Toggle>("Sound");
    auto* mark = toggle->Add<Widget>("Checkmark");
    toggle->onSprite = "Sprites/UI/on";
    toggle->SetSprite("Sprites/UI/off");
    test::RecordingRenderer r;
    canvas.DrawTo(r);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(r.Of(test::DrawCall::Texture).back().text, "Sprites/UI/off");
    canvas.Click("Sound");
    canvas.DrawTo(r);
    EXPECT_TRUE(mark->activeSelf());
    // The recorder was not cleared between the draws, so back() is needed to read the newest
    // texture call and not the one from the first draw.
    EXPECT_EQ(r.Of(test::DrawCall::Texture).back().text, "Sprites/UI/on");
}

}  // namespace
}  // namespace engine::ui
