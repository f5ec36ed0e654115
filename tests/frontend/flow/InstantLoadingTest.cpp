// The wait overlay counts its seconds down and hides itself at 0 unless hidden first.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/InstantLoading.h"
#include "frontend/flow/Popup.h"

namespace game::test {
namespace {

// Steps the wait overlay through its countdown and reads the number from the canvas label after
// each wait. The label and the overlay's visible state are checked separately, since the label
// keeps its last number after hiding.
class InstantLoadingTest : public FlowTest {
protected:
    static std::string Label() {
        auto* t = Popup::Instance()->canvas()->Find<engine::ui::Text>("Popup/InstantLoading/Box/Timeout");
        return t != nullptr ? t->text() : "<no label>";
    }
};

TEST_F(InstantLoadingTest, FifteenCountsDownOnceASecondAndTheOverlayHidesItselfAtTheEnd) {
    Popup* popup = Popup::Instance();
    popup->ShowInstantLoading(15);
    EXPECT_TRUE(popup->IsInstantLoading());
    EXPECT_EQ(Label(), "15");
    // The label reads 15 - k after k seconds, so after 14 seconds it shows 1 and the overlay is
    // still up; the fifteenth second takes it to 0 and hides it.
    for (int expected = 14; expected >= 1; --expected) {
        Seconds(1.0);
        EXPECT_EQ(Label(), std::to_string(expected));
        EXPECT_TRUE(popup->IsInstantLoading()) << "gone at " << expected;
    }
    Seconds(1.0);
    EXPECT_FALSE(popup->IsInstantLoading());
    EXPECT_EQ(Label(), "0");
}

TEST_F(InstantLoadingTest, HideStopsTheCountAndShowStartsAFreshOne) {
    Popup* popup = Popup::Instance();
    popup->ShowInstantLoading(15);
    Seconds(3.0);
    EXPECT_EQ(Label(), "12");
    popup->HideInstantLoading();
    EXPECT_FALSE(popup->IsInstantLoading());
    Seconds(2.0);
    EXPECT_EQ(Label(), "12") << "a hidden overlay kept counting";

    popup->ShowInstantLoading(15);
    Seconds(2.5);  // a second show while one counts starts over
    // Replaces a count that is half a second into its next step. If the old count still ran, it
    // would also lower the label, which must read exactly 1 after two seconds.
    popup->ShowInstantLoading(3);
    EXPECT_EQ(Label(), "3");
    Seconds(2.0);
    EXPECT_EQ(Label(), "1");
    EXPECT_TRUE(popup->IsInstantLoading());
    Seconds(1.0);
    EXPECT_FALSE(popup->IsInstantLoading());
}

}  // namespace
}  // namespace game::test
