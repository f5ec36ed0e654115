/*
 * Keeps the widget tree and walks it for layout, hit testing, drawing and ticking. Parents own
 * their children, and each child points back at its parent. Rects are not stored but worked out
 * from the root's bounds downwards, so a changed anchor or size counts at the next query. HitTest
 * and Draw may start at any widget: they settle what the ancestors decide, then recurse through
 * HitTestAt and DrawAt, which hand each parent's rect down.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

Widget::Widget(std::string name) : name_(std::move(name)) {}

Widget::~Widget() = default;

Widget* Widget::AddChild(std::unique_ptr<Widget> child) {
    if (!child) return nullptr;
    if (child->parent_ != nullptr) return nullptr;
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::unique_ptr<Widget> Widget::RemoveChild(Widget* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Widget> out = std::move(*it);
    children_.erase(it);
    // Must run before the parent link is cleared: activeInHierarchy looks up through the parents,
    // and a detached widget would count as active even if its old parent was not.
    if (out->activeInHierarchy()) out->NotifyDeactivated();
    out->parent_ = nullptr;
    return out;
}

void Widget::ClearChildren() {
    while (!children_.empty()) RemoveChild(children_.back().get());
}

// The path is relative to this widget and leaves out its own name. Empty parts are skipped, so
// "/A//B" equals "A/B", and an empty path gives null. The first child with a matching name is
// taken, with no return to a later one of the same name.
Widget* Widget::Find(std::string_view path) const {
    const Widget* at = this;
    while (!path.empty() && at != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Widget* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return at == this ? nullptr : const_cast<Widget*>(at);
}

std::string Widget::Path() const {
    return parent_ == nullptr ? name_ : parent_->Path() + "/" + name_;
}

bool Widget::activeInHierarchy() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_)
        if (!w->active_) return false;
    return true;
}

void Widget::SetActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, since afterwards it would be false. Under an inactive ancestor
    // nothing is notified.
    bool was = activeInHierarchy();
    active_ = active;
    if (was && !active) NotifyDeactivated();
}

void Widget::NotifyDeactivated() {
    OnDeactivated();
    for (auto& c : children_)
        if (c->active_) c->NotifyDeactivated();
}

// With inset 10 in a parent 200 wide, sizeDelta.x is -20, so the width is 180 and, centred, x
// starts at 10.
void Widget::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

// The size is the span between the anchors plus sizeDelta, so with both anchors on one point
// sizeDelta is the size itself. The pivot is the point of the widget that anchoredPosition places:
// in a parent 400 wide, anchors and pivot at 1, position -10 and size 100 give px = 390 and x =
// 290.
Rect Widget::LayoutIn(const Rect& p) const {
    float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
    float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect Widget::WorldRect() const {
    // Recurses up to the root on every call, which is why the tree walks pass rects down instead.
    return LayoutIn(parent_ ? parent_->WorldRect() : rootBounds_);
}

float Widget::EffectiveAlpha() const {
    float a = 1;
    for (const Widget* w = this; w != nullptr; w = w->parent_) a *= w->alpha;
    return a;
}

bool Widget::IsInteractable() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_)
        if (!w->interactable) return false;
    return true;
}

// Checks the ancestors for what would have stopped a walk from the root, so a widget is not hit
// where its parents rule it out.
Widget* Widget::HitTest(Vector2 p) {
    if (!activeInHierarchy()) return nullptr;
    for (const Widget* w = parent_; w != nullptr; w = w->parent_) {
        if (!w->blocksRaycasts) return nullptr;
        // A clipping ancestor hides what lies outside it from the pointer too.
        if (w->clipChildren && !w->WorldRect().Contains(p)) return nullptr;
    }
    return HitTestAt(p, parent_ ? parent_->WorldRect() : rootBounds_);
}

Widget* Widget::HitTestAt(Vector2 p, const Rect& parentRect) {
    if (!active_ || !blocksRaycasts) return nullptr;
    Rect r = LayoutIn(parentRect);
    bool inside = r.Contains(p);
    // Without clipping, children may reach outside this rect and still be hit there, so they are
    // asked even when `inside` is false.
    if (!clipChildren || inside) {
        // Later children are drawn over earlier ones, so they are asked first.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it)
            if (Widget* hit = (*it)->HitTestAt(p, r)) return hit;
    }
    // Turning raycastTarget off lets the pointer through this widget alone, while blocksRaycasts
    // off takes out its whole subtree.
    return raycastTarget && inside ? this : nullptr;
}

void Widget::Draw(UiPainter& painter) {
    if (!activeInHierarchy()) return;
    float parentAlpha = parent_ ? parent_->EffectiveAlpha() : 1;
    DrawAt(painter, parent_ ? parent_->WorldRect() : rootBounds_, parentAlpha);
}

void Widget::DrawAt(UiPainter& painter, const Rect& parentRect, float parentAlpha) {
    if (!active_) return;
    float a = parentAlpha * alpha;
    // Alpha multiplies down the tree (0.5 under 0.5 draws at 0.25), so zero hides the children
    // too.
    if (a <= 0) return;
    Rect r = LayoutIn(parentRect);
    DrawSelf(painter, r, a);
    if (onDrawContent) onDrawContent(painter, r, a);
    // The clip holds for the children only; the widget's own drawing is already done.
    if (clipChildren) painter.PushClip(r);
    // Children may be added or removed while drawing (a binder); walk by index.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DrawAt(painter, r, a);
    if (clipChildren) painter.PopClip();
}

void Widget::Tick(float dt) {
    if (!active_) return;
    TickSelf(dt);
    // The size is read again at each step, so a child appended during the walk is ticked as well.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Tick(dt);
}

namespace {
struct AnchorPreset {
    std::string_view name;
    Vector2 min, max;
};
constexpr AnchorPreset kPresets[] = {
    {"top-left", {0, 0}, {0, 0}},
    {"top", {0.5f, 0}, {0.5f, 0}},
    {"top-right", {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 1}, {0, 1}},
    {"bottom", {0.5f, 1}, {0.5f, 1}},
    {"bottom-right", {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},
    {"stretch-top", {0, 0}, {1, 0}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}},
    {"stretch-bottom", {0, 1}, {1, 1}},
    {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}},
    {"stretch-right", {1, 0}, {1, 1}},
};
}  // namespace

void Widget::Configure(FieldReader& f) {
    if (f.Has("anchor")) {
        std::string preset = f.String("anchor", "");
        bool found = false;
        for (const auto& p : kPresets)
            if (p.name == preset) {
                anchorMin = p.min, anchorMax = p.max, found = true;
                // A stretched axis fills the parent unless a size says otherwise.
                if (p.min.x != p.max.x) sizeDelta.x = 0;
                // A preset such as "stretch-top" clears the width but keeps the height.
                if (p.min.y != p.max.y) sizeDelta.y = 0;
            }
        if (!found) f.Error("anchor", "unknown anchor preset \"" + preset + "\"");
    }
    // The single fields are read after the preset so that they can override it, including the size
    // it cleared; each passes its present value as the fallback.
    anchorMin = f.Vec2("anchorMin", anchorMin);
    anchorMax = f.Vec2("anchorMax", anchorMax);
    pivot = f.Vec2("pivot", pivot);
    anchoredPosition = f.Vec2("position", anchoredPosition);
    sizeDelta = f.Vec2("size", sizeDelta);
    color = f.Colour("color", color);
    alpha = f.Float("alpha", alpha);
    // Goes through SetActive, not the flag, so that switching off notifies the subtree.
    SetActive(f.Bool("active", active_));
    interactable = f.Bool("interactable", interactable);
    blocksRaycasts = f.Bool("blocksRaycasts", blocksRaycasts);
    raycastTarget = f.Bool("raycastTarget", raycastTarget);
    clipChildren = f.Bool("clip", clipChildren);
}

// Acts as a press and release at the widget's centre, under the pointer id kept for navigation.
// The handlers are called directly, with no hit test.
void Widget::OnNavigateSubmit() {
    Rect r = WorldRect();
    Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    PointerEvent e{kNavigationPointerId, centre, centre, {}};
    OnPointerDown(e);
    OnPointerUp(e, true);
}

// The search starts at `w` itself, so a child that does not handle presses leaves them to its
// nearest ancestor that does. Null in gives null out.
Widget* PressHandlerOf(Widget* w) {
    for (; w != nullptr; w = w->parent())
        if (w->HandlesPress()) return w;
    return nullptr;
}

Widget* DragHandlerOf(Widget* w) {
    for (; w != nullptr; w = w->parent())
        if (w->HandlesDrag()) return w;
    return nullptr;
}

}  // namespace engine::ui
