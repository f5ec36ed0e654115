#pragma once
// A recycling list view for long lists: the list knows only how many rows there are; it asks
// a factory for cell widgets and a binder to fill a cell for a row. Only the cells in view
// exist; a cell scrolled out of view is kept and bound again to the row coming into view.
// Rows have one fixed length along the scroll axis. Scrolls by drag (with a glide after
// release) or from code.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"

namespace engine::ui {

enum class ScrollAxis { Vertical, Horizontal };

class ScrollList : public Image {
public:
    using Factory = std::function<std::unique_ptr<Widget>()>;
    using Binder = std::function<void(Widget& cell, int index)>;

    explicit ScrollList(std::string name = "ScrollList");
    ~ScrollList() override;
    std::string_view Kind() const override { return "ScrollList"; }
    bool HandlesDrag() const override { return true; }

    ScrollAxis axis = ScrollAxis::Vertical;
    float cellSize = 100;  // along the axis
    float spacing = 0;
    float padding[4] = {0, 0, 0, 0};  // left, top, right, bottom
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // A new factory drops the cells made by the old one.
    void SetFactory(Factory f);
    void SetBinder(Binder b) { binder_ = std::move(b); }
    int dataCount() const { return count_; }
    // New data: the cells in view are bound again; the scroll position is kept when it still
    // fits (lists rebuilt when a screen opens call ScrollToIndex(0) as well).
    void SetDataCount(int count);
    // Rebinds every visible cell (the rows changed, the count did not).
    void Reload();

    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float px);
    float MaxScrollOffset() const;
    // Brings row `index` to the start of the view (clamped at the ends; row 0 shows the
    // padding before it).
    void ScrollToIndex(int index);
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }

    // Scrolls as little as needed to show row `index` whole (no glide).
    void ScrollIntoView(int index);
    // The row shown by the cell that holds `w` (the cell or anything inside it); -1 when none.
    int IndexOfCell(const Widget* w) const;

    // The rows in view now, first to last ([0, -1] when empty).
    std::pair<int, int> VisibleRange() const;
    // The cell showing row `index`, or null when it is not in view.
    Widget* CellAt(int index) const;
    int CellsCreated() const { return created_; }
    int CellsPooled() const { return static_cast<int>(pool_.size()); }

    void OnDragBegin(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDragEnd(const PointerEvent& e) override;

    void Configure(FieldReader& fields) override;
    // Brings the cells in line with the rect and the offset (drawing and ticks do it too).
    void Refresh();

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;
    void TickSelf(float dt) override;

private:
    float ViewLength(const Rect& r) const;
    float PadStart() const { return axis == ScrollAxis::Vertical ? padding[1] : padding[0]; }
    float PadEnd() const { return axis == ScrollAxis::Vertical ? padding[3] : padding[2]; }
    float Stride() const { return std::max(cellSize, 1.0f) + spacing; }
    std::pair<int, int> RangeFor(float viewLength) const;
    void Place(Widget& cell, int index) const;
    void Bind(Widget& cell, int index);

    struct Live {
        int index;
        Widget* cell;
    };
    Factory factory_;
    Binder binder_;
    int count_ = 0;
    float offset_ = 0;
    float velocity_ = 0;
    float dragMoved_ = 0;  // since the last tick, for the release speed
    bool dragging_ = false;
    int created_ = 0;
    bool factoryFailed_ = false;
    std::vector<Live> live_;
    std::vector<std::unique_ptr<Widget>> pool_;
};

}  // namespace engine::ui
