/*
 * Follows each pointer from press to release and turns it into widget callbacks. PointerDown
 * records the press and drag handlers under the pointer's id, PointerMove may turn the press into
 * a drag, and PointerUp removes the record and reports whether the release was over the pressed
 * widget. Scripted presses run through the same path under ids of their own. Callbacks can call
 * back into the router or change the tree, so state is stored or removed before they run and
 * widgets are remembered through handles.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Log.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {
// Turns a disabled handler into null. The hit itself still counts, so the pointer is caught
// although nobody is told.
Widget* Usable(Widget* w) {
    return w != nullptr && w->IsInteractable() ? w : nullptr;
}
}  // namespace

PointerRouter::~PointerRouter() = default;

// The delta is measured from `h.last`, so build the event before moving `last` on.
PointerEvent PointerRouter::Event(int id, const Held& h, Vector2 p) const {
    return {id, p, h.pressPosition, p - h.last};
}

bool PointerRouter::PointerDown(Vector2 p, int id) {
    if (pressed_.count(id) != 0) {
        // A down without its up (lost event): let the old press go first.
        Held old = pressed_[id];
        pressed_.erase(id);
        if (Widget* w = old.press.Get()) w->OnPressCancel();
        if (Widget* w = old.drag.Get(); w != nullptr && old.dragging) w->OnDragEnd(Event(id, old, old.last));
    }
    Widget* hit = root_.HitTest(p);
    Widget* press = Usable(PressHandlerOf(hit));
    Widget* drag = Usable(DragHandlerOf(hit));
    // Runs before the test for an empty hit, so pressing on nothing, or on something that takes no
    // focus, clears the old focus.
    SetFocus(press != nullptr && press->Focusable() ? press : nullptr);
    if (hit == nullptr) return false;
    Held h{Handle<Widget>(press), Handle<Widget>(drag), p, p, false};
    // Stored before the callback, so a handler that asks IsHeld or calls CancelAll already finds
    // this press.
    pressed_[id] = h;
    if (press != nullptr) press->OnPointerDown(Event(id, h, p));
    return true;
}

bool PointerRouter::PointerMove(Vector2 p, int id) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) {
        Widget* over = PressHandlerOf(root_.HitTest(p));
        Hover(Usable(over));
        // Tested again because the enter and exit callbacks may have changed what lies under the
        // pointer.
        return root_.HitTest(p) != nullptr;
    }
    Held& h = it->second;
    PointerEvent e = Event(id, h, p);
    h.last = p;
    Widget* drag = h.drag.Get();
    // Measured from the press, not the last move, so slow movement adds up; exactly
    // `dragThreshold` is not yet a drag.
    if (!h.dragging && drag != nullptr && Vector2::Distance(p, h.pressPosition) > dragThreshold) {
        h.dragging = true;
        // When one widget handles both, it keeps its press and gets the drag as well. Otherwise
        // the handle is emptied first, so the later release finds no press to report.
        if (Widget* press = h.press.Get(); press != nullptr && press != drag) {
            h.press.Reset();
            press->OnPressCancel();
        }
        // The first drag step covers the whole way from the press, so content stays under
        // the finger.
        e.delta = p - h.pressPosition;
        drag->OnDragBegin(e);
    }
    // Callbacks may have changed the map; look the pointer up again.
    it = pressed_.find(id);
    if (it == pressed_.end()) return true;
    if (Widget* press = it->second.press.Get()) press->OnPointerMove(e);
    if (it->second.dragging)
        if (Widget* d = it->second.drag.Get()) d->OnDrag(e);
    return true;
}

bool PointerRouter::PointerUp(Vector2 p, int id) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return false;
    Held h = it->second;
    // Removed before any callback, so the id is already free if a handler starts a new press.
    pressed_.erase(it);
    PointerEvent e = Event(id, h, p);
    if (h.dragging)
        if (Widget* d = h.drag.Get()) d->OnDragEnd(e);
    if (Widget* press = h.press.Get()) {
        bool over = PressHandlerOf(root_.HitTest(p)) == press;
        press->OnPointerUp(e, over);
    }
    return true;
}

void PointerRouter::CancelAll() {
    // The callbacks below may press or release pointers, so the loop walks its own map. A
    // moved-from map has no guaranteed content, hence the explicit clear.
    auto held = std::move(pressed_);
    pressed_.clear();
    scripted_.clear();
    for (auto& [id, h] : held) {
        if (Widget* w = h.press.Get()) w->OnPressCancel();
        if (Widget* d = h.drag.Get(); d != nullptr && h.dragging) d->OnDragEnd(Event(id, h, h.last));
    }
    Hover(nullptr);
}

void PointerRouter::Hover(Widget* w) {
    Widget* old = hover_.Get();
    if (old == w) return;
    // Stored before the callbacks, so a nested call sees the new state.
    hover_ = Handle<Widget>(w);
    if (old != nullptr) old->OnPointerExit();
    if (w != nullptr) w->OnPointerEnter();
}

// Finds a point a finger could really touch. For a widget at y 80, height 40, inside a clipping
// list that ends at 100, the visible part is 80 to 100 and the point lies at 90, not on the list's
// edge. The widget must itself be the press handler there, so the path of a plain label inside a
// button is refused.
Widget* PointerRouter::ScriptTarget(std::string_view path, Vector2& point) {
    Widget* w = root_.Find(path);
    if (w == nullptr) {
        Log::Warning("UI: no widget \"" + std::string(path) + "\" under " + root_.Path());
        return nullptr;
    }
    if (!w->activeInHierarchy() || !w->IsInteractable()) return nullptr;
    // The part of the widget left visible by clipping ancestors.
    Rect r = w->WorldRect();
    for (Widget* a = w->parent(); a != nullptr; a = a->parent())
        if (a->clipChildren) r = Intersect(r, a->WorldRect());
    if (Empty(r)) return nullptr;
    point = {r.x + r.w / 2, r.y + r.h / 2};
    Widget* target = PressHandlerOf(root_.HitTest(point));
    if (target != w) {
        Log::Info("UI: \"" + std::string(path) + "\" is covered by " + (target ? target->Path() : "nothing"));
        return nullptr;
    }
    return w;
}

bool PointerRouter::Press(std::string_view path) {
    if (scripted_.count(path) != 0) return false;  // already held
    Vector2 point;
    Widget* w = ScriptTarget(path, point);
    if (w == nullptr) return false;
    // Every scripted press takes a new id, so several paths can be held at once.
    int id = nextScriptId_++;
    scripted_.emplace(std::string(path), id);
    PointerDown(point, id);
    return true;
}

bool PointerRouter::Release(std::string_view path) {
    auto it = scripted_.find(path);
    if (it == scripted_.end()) return false;
    int id = it->second;
    scripted_.erase(it);
    auto held = pressed_.find(id);
    if (held == pressed_.end()) return false;
    Widget* w = held->second.press.Get();
    if (w == nullptr) {
        pressed_.erase(held);
        return false;
    }
    // Worked out before PointerUp, whose callbacks may move, cover or remove the widget. The
    // result tells whether the release counted as a click.
    bool over = PressHandlerOf(root_.HitTest(held->second.last)) == w;
    PointerUp(held->second.last, id);
    return over;
}

bool PointerRouter::Click(std::string_view path) {
    // If Press fails because the path is already held, Release is not called and the earlier hold
    // stays.
    return Press(path) && Release(path);
}

void PointerRouter::SetFocus(Widget* w) {
    Widget* old = focus_.Get();
    if (old == w) return;
    focus_ = Handle<Widget>(w);
    if (old != nullptr) old->OnFocus(false);
    if (w != nullptr) w->OnFocus(true);
}

// Focus can rest on any focusable widget, so the cast filters out those that are not text fields,
// and null with them. An inactive field may keep the focus but receives nothing. Backspace and
// Submit follow the same rule.
void PointerRouter::TypeText(std::string_view utf8) {
    if (auto* field = dynamic_cast<TextInput*>(focus_.Get()); field != nullptr && field->activeInHierarchy())
        field->InsertText(utf8);
}

void PointerRouter::Backspace() {
    if (auto* field = dynamic_cast<TextInput*>(focus_.Get()); field != nullptr && field->activeInHierarchy())
        field->Backspace();
}

void PointerRouter::Submit() {
    if (auto* field = dynamic_cast<TextInput*>(focus_.Get()); field != nullptr && field->activeInHierarchy())
        field->Submit();
}

}  // namespace engine::ui
