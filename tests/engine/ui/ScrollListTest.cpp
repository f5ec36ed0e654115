// The recycling list: only cells in view exist, and each shows the row it is placed at.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RecordingRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {

class UiScrollList : public ::testing::Test {
protected:
    UiCanvas canvas;
    ScrollList* list = nullptr;
    int binds = 0;

    void Make(ScrollAxis axis, int count) {
        list = canvas.root().Add<ScrollList>("Rows");
        list->SetAnchors({0, 0}, {0, 0});
        list->pivot = {0, 0};
        list->anchoredPosition = {100, 50};
        list->sizeDelta = {600, 500};
        list->axis = axis;
        list->cellSize = 100;
        list->spacing = 10;
        list->padding[0] = list->padding[1] = 5;
        list->SetFactory([] {
            auto cell = std::make_unique<Widget>("Cell");
            cell->Add<Text>("Label");
            return cell;
        });
        list->SetBinder([this](Widget& cell, int index) {
            ++binds;
            cell.Find<Text>("Label")->SetText("row " + std::to_string(index));
        });
        list->SetDataCount(count);
    }

    // Every cell in view shows its own row, sits where that row belongs and no row is shown twice.
    void ExpectCellsMatchRows() {
        auto [first, last] = list->VisibleRange();
        ASSERT_LE(first, last);
        std::set<Widget*> seen;
        for (int i = first; i <= last; ++i) {
            Widget* cell = list->CellAt(i);
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_TRUE(seen.insert(cell).second);
            EXPECT_EQ(cell->Find<Text>("Label")->text(), "row " + std::to_string(i));
            Rect r = cell->WorldRect(), view = list->WorldRect();
            float along = list->axis == ScrollAxis::Vertical ? r.y - view.y : r.x - view.x;
            EXPECT_NEAR(along, 5 + 110.0 * i - list->scrollOffset(), 0.1);
        }
        EXPECT_EQ(static_cast<int>(list->children().size()), last - first + 1);
    }
};

TEST_F(UiScrollList, TenThousandRowsNeedOnlyTheVisibleCells) {
    Make(ScrollAxis::Vertical, 10000);
    // 500 px of 110 px rows from 5 px padding: rows 0..4 in view.
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 4}));
    EXPECT_EQ(list->CellsCreated(), 5);
    ExpectCellsMatchRows();

    // Scroll the whole way down in uneven steps; cells are reused, never more than fit.
    for (float offset = 0; offset < list->MaxScrollOffset(); offset += 37.3f * 97) {
        list->SetScrollOffset(offset);
        ExpectCellsMatchRows();
    }
    list->ScrollToIndex(9999);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->MaxScrollOffset());
    EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 5 + 10000 * 110.0f - 10 - 500);
    EXPECT_EQ(list->VisibleRange().second, 9999);
    ExpectCellsMatchRows();
    EXPECT_LE(list->CellsCreated(), 6);

    list->ScrollToIndex(5000);
    EXPECT_EQ(list->VisibleRange().first, 5000);
    ExpectCellsMatchRows();
    list->ScrollToIndex(-3);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_LE(list->CellsCreated(), 6);
}

TEST_F(UiScrollList, DragScrollsAndGlidesThenStopsAtTheEnd) {
    Make(ScrollAxis::Vertical, 100);
    canvas.PointerDown({300, 400});
    canvas.PointerMove({300, 300});
    list->Tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
    ExpectCellsMatchRows();
    canvas.PointerMove({300, 200});
    list->Tick(1 / 60.0f);
    canvas.PointerUp({300, 200});
    float released = list->scrollOffset();
    EXPECT_GT(list->velocity(), 0);
    for (int i = 0; i < 30; ++i) list->Tick(1 / 60.0f);
    EXPECT_GT(list->scrollOffset(), released);
    ExpectCellsMatchRows();
    // Dragging back past the start stops at 0.
    canvas.PointerDown({300, 60});
    canvas.PointerMove({300, 20000});
    canvas.PointerUp({300, 20000});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(UiScrollList, HorizontalListsAndChangingData) {
    Make(ScrollAxis::Horizontal, 3);  // fewer rows than fit: no scrolling at all
    EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 0);
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, 2}));
    ExpectCellsMatchRows();
    EXPECT_FLOAT_EQ(list->CellAt(1)->WorldRect().h, 500 - 5);  // across: the view less padding

    list->SetDataCount(1000);
    list->SetScrollOffset(2000);
    ExpectCellsMatchRows();
    // The data shrinks under the view: the offset is pulled back and cells rebound.
    int before = binds;
    list->SetDataCount(4);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    ExpectCellsMatchRows();
    EXPECT_GT(binds, before);
    list->SetDataCount(0);
    EXPECT_TRUE(list->children().empty());
    EXPECT_EQ(list->VisibleRange(), (std::pair<int, int>{0, -1}));
}

// Cells scrolled half out of view are cut at the list's edge, for drawing and for the pointer.
TEST_F(UiScrollList, CellsAreClippedToTheView) {
    Make(ScrollAxis::Vertical, 100);
    list->SetFactory([] {
        auto cell = std::make_unique<Widget>("Cell");
        cell->Add<Text>("Label");
        auto* bg = cell->Add<Image>("Bg");
        bg->Stretch();
        return cell;
    });
    list->SetScrollOffset(60);  // row 0 shows its last 45 px
    test::RecordingRenderer r;
    canvas.DrawTo(r);
    for (const auto& f : r.Of(test::DrawCall::Fill)) {
        EXPECT_GE(f.rect.y, 50);
        EXPECT_LE(f.rect.y + f.rect.h, 550 + 0.01f);
    }
    EXPECT_FLOAT_EQ(r.Of(test::DrawCall::Fill).front().rect.h, 45);
    // A point above the list, where row 0's hidden part would be, catches nothing.
    EXPECT_FALSE(canvas.router().Catches({300, 40}));
}

}  // namespace
}  // namespace engine::ui
