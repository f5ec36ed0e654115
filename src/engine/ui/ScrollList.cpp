/*
 * Shows a long list through a small set of cell widgets that are moved and bound again as rows
 * come into view. Drags, glides and calls from code change offset_, the pixels scrolled from the
 * start, and Refresh turns it into a range of rows, pools the cells outside that range and fills
 * the gaps from the pool or the factory. Ticks and drawing run Refresh too, so a changed size or
 * field is picked up without a call. live_ points at cells owned by the child list, while pool_
 * owns the cells taken out of it.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/FieldReader.h"

namespace engine::ui {

ScrollList::ScrollList(std::string name) : Image(std::move(name)) {
    clipChildren = true;
    color = Color::Clear();
    sizeDelta = {600, 800};
}

ScrollList::~ScrollList() = default;

float ScrollList::ViewLength(const Rect& r) const {
    return axis == ScrollAxis::Vertical ? r.h : r.w;
}

// No spacing follows the last row, so one is taken off again. 20 rows of 100 with spacing 10, no
// padding and a view of 800 give 20 * 110 - 10 - 800 = 1390; content shorter than the view gives
// 0.
float ScrollList::MaxScrollOffset() const {
    if (count_ <= 0) return 0;
    float content = PadStart() + static_cast<float>(count_) * Stride() - spacing + PadEnd();
    return std::max(0.0f, content - ViewLength(WorldRect()));
}

void ScrollList::SetScrollOffset(float px) {
    if (std::isnan(px)) return;
    offset_ = mathf::Clamp(px, 0, MaxScrollOffset());
    Refresh();
}

void ScrollList::ScrollToIndex(int index) {
    velocity_ = 0;
    index = std::clamp(index, 0, std::max(0, count_ - 1));
    SetScrollOffset(index == 0 ? 0 : PadStart() + static_cast<float>(index) * Stride());
}

void ScrollList::ScrollIntoView(int index) {
    if (index < 0 || index >= count_) return;
    velocity_ = 0;
    float start = index == 0 ? 0 : PadStart() + static_cast<float>(index) * Stride();
    // The spacing after the row is left out, so the row counts as whole once its cell fits. With
    // rows of 100, spacing 10 and a view of 300, row 3 ends at 430 and the offset becomes 130.
    float end = PadStart() + static_cast<float>(index) * Stride() + std::max(cellSize, 1.0f);
    float view = ViewLength(WorldRect());
    if (start < offset_)
        SetScrollOffset(start);
    else if (end > offset_ + view)
        SetScrollOffset(end - view);
}

int ScrollList::IndexOfCell(const Widget* w) const {
    // Climbs to the direct child of the list, since live_ records only those.
    for (; w != nullptr && w->parent() != this; w = w->parent()) {
    }
    if (w == nullptr) return -1;
    for (const Live& l : live_)
        if (l.cell == w) return l.index;
    return -1;
}

void ScrollList::SetFactory(Factory f) {
    factory_ = std::move(f);
    factoryFailed_ = false;
    pool_.clear();
    // RemoveChild hands back ownership, so ignoring its result destroys the cell.
    for (const Live& l : live_) RemoveChild(l.cell);
    live_.clear();
    Refresh();
}

void ScrollList::SetDataCount(int count) {
    count_ = std::max(0, count);
    offset_ = mathf::Clamp(offset_, 0, MaxScrollOffset());
    Reload();
}

// Refresh comes first so that the cells match the rows in view. A cell it brings in is bound
// twice, so a binder must cope with repeated calls for one row.
void ScrollList::Reload() {
    Refresh();
    for (const Live& l : live_) Bind(*l.cell, l.index);
}

// With rows of 100, spacing 10, no padding, offset 105 and a view of 300, the first row is 0 by
// division but its cell ended at 100, so it moves on to 1. The far edge at 405 gives ceil(3.68) -
// 1 = 3, hence rows 1 to 3. The empty result {0, -1} makes loops from first to last run zero
// times.
std::pair<int, int> ScrollList::RangeFor(float view) const {
    if (count_ <= 0 || view <= 0) return {0, -1};
    float from = offset_ - PadStart(), to = offset_ + view - PadStart();
    int first = static_cast<int>(std::floor(from / Stride()));
    // A row starting exactly at the far edge is not in view.
    int last = static_cast<int>(std::ceil(to / Stride())) - 1;
    // Skip a first row whose cell ended within the spacing before the view.
    if (first >= 0 && static_cast<float>(first) * Stride() + std::max(cellSize, 1.0f) <= from) ++first;
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
    return first <= last ? std::pair{first, last} : std::pair{0, -1};
}

std::pair<int, int> ScrollList::VisibleRange() const {
    return RangeFor(ViewLength(WorldRect()));
}

Widget* ScrollList::CellAt(int index) const {
    for (const Live& l : live_)
        if (l.index == index) return l.cell;
    return nullptr;
}

// Across the scroll axis the anchors run from 0 to 1, so the size there is given as minus the two
// paddings. Along it the position is relative to the view: row 1 at stride 110 and offset 105 sits
// at 5.
void ScrollList::Place(Widget& cell, int index) const {
    float along = PadStart() + static_cast<float>(index) * Stride() - offset_;
    cell.pivot = {0, 0};
    if (axis == ScrollAxis::Vertical) {
        cell.anchorMin = {0, 0};
        cell.anchorMax = {1, 0};
        cell.sizeDelta = {-(padding[0] + padding[2]), cellSize};
        cell.anchoredPosition = {padding[0], along};
    } else {
        cell.anchorMin = {0, 0};
        cell.anchorMax = {0, 1};
        cell.sizeDelta = {cellSize, -(padding[1] + padding[3])};
        cell.anchoredPosition = {along, padding[1]};
    }
}

void ScrollList::Bind(Widget& cell, int index) {
    if (binder_) {
        // Calls a copy, so a binder that sets another binder does not destroy the function while
        // it runs.
        auto fn = binder_;
        fn(cell, index);
    }
}

void ScrollList::Refresh() {
    offset_ = mathf::Clamp(offset_, 0, MaxScrollOffset());
    // Forget cells someone else took out of the list.
    std::erase_if(live_, [this](const Live& l) {
        return std::none_of(children().begin(), children().end(), [&](const auto& c) { return c.get() == l.cell; });
    });
    auto [first, last] = VisibleRange();
    // Cells that left the view go back to the pool.
    for (size_t i = 0; i < live_.size();) {
        if (live_[i].index < first || live_[i].index > last) {
            if (auto owned = RemoveChild(live_[i].cell)) pool_.push_back(std::move(owned));
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Moves on only when nothing was erased, because erasing shifts the next entry into
            // this slot.
            ++i;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (CellAt(index) != nullptr) continue;
        std::unique_ptr<Widget> cell;
        if (!pool_.empty()) {
            cell = std::move(pool_.back());
            pool_.pop_back();
        } else if (factory_ && !factoryFailed_) {
            cell = factory_();
            if (!cell) {
                // Remembered so that the error is not logged again on each tick and draw;
                // SetFactory clears it.
                factoryFailed_ = true;
                Log::Error("ScrollList " + Path() + ": the cell factory gave no cell");
                return;
            }
            ++created_;
        } else {
            return;
        }
        Widget* raw = AddChild(std::move(cell));
        // Recorded and placed before binding, so a binder can already find the cell through CellAt
        // or IndexOfCell.
        live_.push_back({index, raw});
        Place(*raw, index);
        Bind(*raw, index);
    }
    // Cells that stayed in view still sit where the previous offset put them.
    for (const Live& l : live_) Place(*l.cell, l.index);
}

void ScrollList::OnDragBegin(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    dragMoved_ = 0;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    float d = axis == ScrollAxis::Vertical ? e.delta.y : e.delta.x;
    // Content follows the finger: dragging up shows later rows.
    dragMoved_ -= d;
    SetScrollOffset(offset_ - d);
}

void ScrollList::OnDragEnd(const PointerEvent&) {
    dragging_ = false;
}

// While held, each tick closes half the gap to the latest speed: 8 px in 0.016 s is 500 px/s, so
// velocity_ goes from 0 to 250, then to 375 if the pace holds.
void ScrollList::TickSelf(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The release speed is the speed of the last frames of the drag.
        velocity_ = mathf::LerpUnclamped(velocity_, dragMoved_ / dt, 0.5f);
        dragMoved_ = 0;
    } else if (inertia && std::fabs(velocity_) > 1) {
        float before = offset_;
        SetScrollOffset(offset_ + velocity_ * dt);
        // The power of dt makes the decay independent of the frame rate: two ticks of 0.5 s slow
        // the glide as much as one of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        if (offset_ == before) velocity_ = 0;  // stopped at an end
    } else {
        velocity_ = 0;
    }
    Refresh();
}

void ScrollList::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    Refresh();
    Image::DrawSelf(painter, rect, alpha);
}

void ScrollList::Configure(FieldReader& f) {
    Image::Configure(f);
    // The numbers must follow the order of ScrollAxis, as the result is cast straight to it.
    axis = static_cast<ScrollAxis>(f.Choice("axis", static_cast<int>(axis), {{"vertical", 0}, {"horizontal", 1}}));
    cellSize = f.Float("cellSize", cellSize);
    if (cellSize <= 0) {
        f.Error("cellSize", "must be above 0");
        cellSize = 100;
    }
    spacing = f.Float("spacing", spacing);
    if (spacing < 0) {
        f.Error("spacing", "must not be below 0");
        spacing = 0;
    }
    f.Sides("padding", padding);
    inertia = f.Bool("inertia", inertia);
    decelerationRate = mathf::Clamp01(f.Float("decelerationRate", decelerationRate));
}

}  // namespace engine::ui
