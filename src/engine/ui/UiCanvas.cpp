/*
 * Connects one widget tree per canvas to pointer input, typing, key navigation and drawing.
 * Enabled canvases enter a shared list; the static Route functions choose among them, and
 * positions are converted from screen to canvas units before they reach a canvas's router. One
 * focus state is shared by all canvases: RefreshNavigation picks the canvas, ValidateFocus picks
 * its widget, and Navigate carries out the command. What can take the focus is worked out from the
 * tree each time, so hidden, disabled or covered widgets drop out without being told.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {
// Filled by OnEnable and emptied by OnDisable or the destructor, so it holds raw pointers to
// enabled canvases in the order they were enabled.
std::vector<UiCanvas*>& Canvases() {
    static std::vector<UiCanvas*> list;
    return list;
}
// Which canvas caught each pointer's press.
std::map<int, Handle<UiCanvas>>& Owners() {
    static std::map<int, Handle<UiCanvas>> owners;
    return owners;
}
// Every enabled canvas, the top one first (equal orders: the first enabled first).
std::vector<Handle<UiCanvas>> TopFirst() {
    // Handles let a caller go on through the order after an input handler has destroyed one of the
    // canvases.
    std::vector<Handle<UiCanvas>> order;
    for (UiCanvas* c : Canvases()) order.emplace_back(c);
    // The sort must be stable to keep ties in enabling order: A, B and C with orders 0, 5 and 5
    // come out as B, C, A.
    std::stable_sort(order.begin(), order.end(), [](const Handle<UiCanvas>& a, const Handle<UiCanvas>& b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return order;
}
// One state for all canvases, so the highlight is drawn on one canvas at a time. A pointer press
// clears shown, and a direction, Next or Previous key sets it again.
struct FocusState {
    bool shown = false;
    Handle<UiCanvas> canvas;
    bool hadCanvas = false;  // some canvas had something to focus at the last refresh
};
FocusState& Focus() {
    static FocusState state;
    return state;
}
FocusDirection DirectionOf(NavigationCommand c) {
    switch (c) {
        case NavigationCommand::Up:
            return FocusDirection::Up;
        case NavigationCommand::Down:
            return FocusDirection::Down;
        case NavigationCommand::Left:
            return FocusDirection::Left;
        // Navigate sends only the four directions here, so this case stands for Right.
        default:
            return FocusDirection::Right;
    }
}
// The highlight: a white line in a dark band around the widget, seen on any background.
constexpr Color kFocusDark{0.04f, 0.04f, 0.1f, 0.95f};
constexpr Color kFocusLight{1, 1, 1, 1};
}  // namespace

UiCanvas::UiCanvas() : root_(std::make_unique<Widget>("Canvas")), router_(*root_) {
    root_->Stretch();
    root_->SetRootBounds({0, 0, size_.x, size_.y});
}

UiCanvas::~UiCanvas() {
    auto& l = Canvases();
    // Erasing an entry that is already gone changes nothing, so this works whether or not
    // OnDisable ran before.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    DrawRegistry::Remove(this);
}

Widget* UiCanvas::AddScreen(std::unique_ptr<Widget> screen) {
    return root_->AddChild(std::move(screen));
}

Widget* UiCanvas::LoadScreen(std::string_view resourcePath) {
    auto screen = ScreenLoader::Load(resourcePath);
    // Null when the loader returns no screen; the tree is then unchanged.
    return screen ? AddScreen(std::move(screen)) : nullptr;
}

std::unique_ptr<Widget> UiCanvas::RemoveScreen(Widget* screen) {
    return root_->RemoveChild(screen);
}

void UiCanvas::SetSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    size_ = size;
    root_->SetRootBounds({0, 0, size.x, size.y});
}

void UiCanvas::SetScreenTransform(float scale, Vector2 offset) {
    // Written as a negation so that NaN is refused as well as zero and negatives; ToCanvas divides
    // by this value.
    if (!(scale > 0)) return;
    scale_ = scale;
    offset_ = offset;
}

void UiCanvas::FitTo(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    // The smaller ratio keeps the whole canvas in view and the rest is split into equal margins: a
    // 1000x500 canvas on a 2000x2000 screen gets scale 2 and offset (0, 500).
    float s = std::min(screen.x / size_.x, screen.y / size_.y);
    SetScreenTransform(s, {(screen.x - size_.x * s) / 2, (screen.y - size_.y * s) / 2});
}

Vector2 UiCanvas::ToCanvas(Vector2 screen) const {
    // Undoes the scale and offset: with scale 2 and offset (0, 500), screen point (200, 700) is
    // canvas point (100, 100).
    return (screen - offset_) / scale_;
}

bool UiCanvas::PointerDown(Vector2 screen, int id) {
    return router_.PointerDown(ToCanvas(screen), id);
}
bool UiCanvas::PointerMove(Vector2 screen, int id) {
    return router_.PointerMove(ToCanvas(screen), id);
}
bool UiCanvas::PointerUp(Vector2 screen, int id) {
    return router_.PointerUp(ToCanvas(screen), id);
}

bool UiCanvas::RoutePointerDown(Vector2 screen, int id) {
    std::vector<Handle<UiCanvas>> order = TopFirst();
    // Any press hides the highlight, even one that no canvas catches.
    HideFocus();
    // Drops an owner left by an earlier press with this id, so an uncaught press has none.
    Owners().erase(id);
    for (auto& h : order) {
        UiCanvas* c = h.Get();
        if (c == nullptr || !c->Visible()) continue;
        if (c->router_.Catches(c->ToCanvas(screen))) {
            // From here the moves and the release of this pointer go to this canvas, even when
            // they happen outside it.
            Owners()[id] = h;
            // The focus follows a tap, so keys carry on from the widget last pressed.
            Handle<Widget> tapped(PressHandlerOf(c->root_->HitTest(c->ToCanvas(screen))));
            // The press may run code that removes the widget or the canvas, so both handles are
            // checked again before the focus is stored.
            bool caught = c->PointerDown(screen, id);
            if (Widget* w = tapped.Get(); w != nullptr && h.Get() != nullptr && w->Navigable()) {
                c->navFocus_ = tapped;
                c->navFocusRect_ = w->WorldRect();
                c->hasNavFocusRect_ = true;
            }
            return caught;
        }
        // Not caught here: a tap elsewhere still ends typing in this canvas.
        c->router_.SetFocus(nullptr);
    }
    return false;
}

bool UiCanvas::RoutePointerMove(Vector2 screen, int id) {
    auto it = Owners().find(id);
    if (it != Owners().end()) {
        // A held pointer reports to its owner alone. If the owner is gone, the entry is dropped
        // and the move is treated like that of a free pointer.
        if (UiCanvas* c = it->second.Get()) return c->PointerMove(screen, id);
        Owners().erase(it);
    }
    bool caught = false;
    // Each visible canvas gets the move, because the call stands before the || and is not cut
    // short. The loop runs over a copy, since handlers may enable or disable canvases.
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases()))
        if (c->Visible()) caught = c->PointerMove(screen, id) || caught;
    return caught;
}

bool UiCanvas::RoutePointerUp(Vector2 screen, int id) {
    auto it = Owners().find(id);
    if (it == Owners().end()) return false;
    Handle<UiCanvas> h = it->second;
    // Erased before the release is delivered, so a handler that routes a new press with this id
    // keeps its new entry.
    Owners().erase(it);
    UiCanvas* c = h.Get();
    return c != nullptr && c->Visible() && c->PointerUp(screen, id);
}

void UiCanvas::RouteTypeText(std::string_view utf8) {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->TypeText(utf8);
}
void UiCanvas::RouteBackspace() {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->Backspace();
}
void UiCanvas::RouteSubmit() {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->Submit();
}

// Calls take for each navigable widget that a press at its visible centre would reach, and stops
// once take returns true. HasCandidate stops at the first one; Candidates returns false to collect
// them all.
template <class Take>
bool UiCanvas::WalkReachable(Take&& take) const {
    // The canvases drawn above this one, looked up once a widget needs them.
    std::vector<UiCanvas*> above;
    // A separate flag, because the list may rightly stay empty when no canvas lies above.
    bool aboveFound = false;
    // Depth first, each widget before its children, children in order.
    std::vector<Widget*> stack;
    if (root_->activeSelf()) stack.push_back(root_.get());
    while (!stack.empty()) {
        Widget& w = *stack.back();
        stack.pop_back();
        // Skipping a widget also skips its children, since they are pushed only further down.
        if (!w.activeSelf() || !w.interactable || !w.blocksRaycasts || w.alpha <= 0) continue;
        if (w.Navigable()) {
            Rect r = w.WorldRect();
            // Cuts the rectangle down to what clipping ancestors leave visible: a row from y 80 to
            // 120 in a list ending at 100 is tested at 90, not at 100.
            for (Widget* a = w.parent(); a != nullptr; a = a->parent())
                if (a->clipChildren) r = Intersect(r, a->WorldRect());
            Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
            // Finds covering widgets within this canvas: the press must come out at w itself.
            bool reachable = !Empty(r) && PressHandlerOf(root_->HitTest(centre)) == &w;
            if (reachable && !aboveFound) {
                aboveFound = true;
                for (auto& h : TopFirst()) {
                    if (h.Get() == this) break;
                    if (h->Visible()) above.push_back(h.Get());
                }
            }
            // The centre goes through screen units because each canvas has its own scale and
            // offset.
            for (UiCanvas* c : above)
                if (reachable && c->router_.Catches(c->ToCanvas(ToScreen(centre)))) reachable = false;
            if (reachable && take(w, r)) return true;
        }
        const auto& children = w.children();
        // Pushed last to first, so the first child is popped next.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return false;
}

bool UiCanvas::HasCandidate() const {
    return WalkReachable([](Widget&, const Rect&) { return true; });
}

std::vector<UiCanvas::Candidate> UiCanvas::Candidates() const {
    std::vector<Candidate> out;
    WalkReachable([&](Widget& w, const Rect& r) {
        out.push_back({&w, r});
        return false;
    });
    std::vector<Rect> rects;
    for (const auto& c : out) rects.push_back(c.rect);
    std::vector<Candidate> ordered;
    // ReadingOrder gives indices into rects, which match those of out.
    for (int i : ReadingOrder(rects)) ordered.push_back(out[i]);
    return ordered;
}

std::vector<Widget*> UiCanvas::FocusCandidates() const {
    std::vector<Widget*> out;
    for (const auto& c : Candidates()) out.push_back(c.widget);
    return out;
}

// Returns false for a widget that cannot be reached now and leaves the focus where it was.
bool UiCanvas::SetNavigationFocus(Widget* w) {
    for (const auto& c : Candidates())
        if (c.widget == w) {
            MoveFocus(w, c.rect);
            return true;
        }
    return false;
}

Widget* UiCanvas::EditingField() const {
    auto* field = dynamic_cast<TextInput*>(router_.focused());
    // The router's focus alone is not enough: the field must also count itself focused and be
    // active in the tree.
    return field != nullptr && field->focused() && field->activeInHierarchy() ? field : nullptr;
}

void UiCanvas::MoveFocus(Widget* w, const Rect& rect) {
    Widget* editing = EditingField();
    // Moving to another widget ends typing; landing on the same field again lets it go on.
    if (editing != nullptr && editing != w) router_.SetFocus(nullptr);
    navFocus_ = Handle<Widget>(w);
    navFocusRect_ = rect;
    hasNavFocusRect_ = true;
    // Only a visible focus scrolls lists and starts typing. A hidden one is just remembered.
    const bool shown = Focus().shown && Focus().canvas.Get() == this;
    ShowHighlight(shown);
    // A row only partly in view scrolls in whole.
    for (Widget* a = w->parent(); a != nullptr && shown; a = a->parent())
        if (auto* list = dynamic_cast<ScrollList*>(a)) {
            list->ScrollIntoView(list->IndexOfCell(w));
            // Only the nearest enclosing list scrolls.
            break;
        }
    // A text field the focus lands on takes typing at once.
    if (shown && editing != w && dynamic_cast<TextInput*>(w) != nullptr) router_.SetFocus(w);
}

void UiCanvas::ShowHighlight(bool on) {
    Widget* target = on ? navFocus_.Get() : nullptr;
    Widget* old = highlighted_.Get();
    if (old == target) return;
    if (old != nullptr) old->SetNavigationHighlight(false);
    highlighted_ = Handle<Widget>(target);
    if (target != nullptr) target->SetNavigationHighlight(true);
}

void UiCanvas::ValidateFocus() {
    std::vector<Candidate> cands = Candidates();
    Widget* current = navFocus_.Get();
    for (const auto& c : cands)
        if (c.widget == current) {
            // The rectangle is renewed while the widget can be reached, so that its place is known
            // when a successor is needed.
            navFocusRect_ = c.rect;
            return;
        }
    if (cands.empty()) {
        // navFocus_ is kept, so the same widget has the focus again if it comes back.
        ShowHighlight(false);
        return;
    }
    // Gone, hidden, disabled or covered: the next one in reading order takes the focus.
    std::vector<Rect> rects;
    for (const auto& c : cands) rects.push_back(c.rect);
    int next = hasNavFocusRect_ ? SuccessorOf(rects, navFocusRect_) : 0;
    // No successor, so the focus starts again at the first widget.
    if (next < 0) next = 0;
    MoveFocus(cands[next].widget, cands[next].rect);
}

UiCanvas* UiCanvas::FocusCanvas() {
    for (auto& h : TopFirst()) {
        UiCanvas* c = h.Get();
        if (c != nullptr && c->Visible() && c->HasCandidate()) return c;
    }
    return nullptr;
}

void UiCanvas::RefreshNavigation() {
    FocusState& f = Focus();
    UiCanvas* top = FocusCanvas();
    UiCanvas* old = f.canvas.Get();
    // The old canvas loses its highlight before the new one gets it, as each canvas tracks only
    // its own.
    if (old != nullptr && old != top) old->ShowHighlight(false);
    // Something to focus after nothing (a popup over the running game, where Space and A
    // jump): the focus waits hidden for a navigation key, so no press lands on it by chance.
    if (top != nullptr && !f.hadCanvas) f.shown = false;
    f.hadCanvas = top != nullptr;
    // Must be set before ValidateFocus, because MoveFocus compares it with its own canvas.
    f.canvas = Handle<UiCanvas>(top);
    if (top == nullptr) return;
    top->ValidateFocus();
    top->ShowHighlight(f.shown);
}

bool UiCanvas::FocusShown() {
    return Focus().shown;
}

void UiCanvas::HideFocus() {
    FocusState& f = Focus();
    f.shown = false;
    if (UiCanvas* c = f.canvas.Get()) c->ShowHighlight(false);
}

bool UiCanvas::RouteNavigation(NavigationCommand command) {
    // The tree may have changed since the last command, so the focus is brought up to date first.
    RefreshNavigation();
    UiCanvas* target = Focus().canvas.Get();
    if (command == NavigationCommand::Back) {
        // The top canvas that can take it: something to focus or a back hook.
        for (auto& h : TopFirst()) {
            UiCanvas* c = h.Get();
            if (c == nullptr || !c->Visible()) continue;
            // A popup with a back hook but nothing to focus takes Back here, ahead of the focused
            // canvas below it.
            if (c == target || c->onBack) {
                target = c;
                break;
            }
        }
    }
    return target != nullptr && target->Navigate(command);
}

bool UiCanvas::Navigate(NavigationCommand command) {
    FocusState& f = Focus();
    Widget* editing = EditingField();
    if (command == NavigationCommand::Back) {
        if (editing != nullptr) {
            router_.SetFocus(nullptr);  // Escape ends typing first
            return true;
        }
        if (!onBack) return false;
        auto fn = onBack;  // the hook may close this canvas
        fn();
        return true;
    }
    std::vector<Candidate> cands = Candidates();
    if (cands.empty()) return false;
    // Stays -1 when the focused widget is not among those that can be reached.
    int at = -1;
    for (size_t i = 0; i < cands.size(); ++i)
        if (cands[i].widget == navFocus_.Get()) at = static_cast<int>(i);
    switch (command) {
        case NavigationCommand::Submit:
        case NavigationCommand::Press: {
            if (editing != nullptr) {
                // Enter ends typing; Space is typed text.
                if (command == NavigationCommand::Submit) router_.Submit();
                return true;
            }
            // A hidden focus is not pressed; false reports the key as unused.
            if (!f.shown || at < 0) return false;
            Widget* w = cands[at].widget;
            if (dynamic_cast<TextInput*>(w) != nullptr)
                router_.SetFocus(w);  // starts typing
            else
                w->OnNavigateSubmit();  // may remove the widget: nothing after this
            return true;
        }
        case NavigationCommand::Next:
        case NavigationCommand::Previous:
        case NavigationCommand::Up:
        case NavigationCommand::Down:
        case NavigationCommand::Left:
        case NavigationCommand::Right:
            break;
        case NavigationCommand::Back:
            return false;
    }
    // The first key after a pointer was used only shows where the focus is.
    if (!f.shown) {
        // Both are set before MoveFocus, which reads them to decide on highlighting, scrolling and
        // typing.
        f.shown = true;
        f.canvas = Handle<UiCanvas>(this);
        int first = at < 0 ? 0 : at;
        MoveFocus(cands[first].widget, cands[first].rect);
        return true;
    }
    std::vector<Rect> rects;
    for (const auto& c : cands) rects.push_back(c.rect);
    int next = -1;
    if (command == NavigationCommand::Next || command == NavigationCommand::Previous) {
        // Rects are in reading order already, so an index step is a reading-order step.
        int n = static_cast<int>(cands.size());
        int step = command == NavigationCommand::Next ? 1 : -1;
        // Wraps at both ends. With 3 widgets, Previous from 0 gives ((0 - 1) % 3 + 3) % 3 = 2; n
        // is added because % keeps the minus sign. With no current widget, Next starts at the
        // first and Previous at the last.
        next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    } else {
        FocusDirection d = DirectionOf(command);
        // The widget itself has the first say over a direction, then its list, and only then the
        // nearest widget on screen.
        if (at >= 0 && cands[at].widget->OnNavigate(d)) return true;
        if (at >= 0 && StepInList(cands[at], d)) return true;
        next = at >= 0 ? NearestInDirection(rects, cands[at].rect, d) : 0;
    }
    // With nothing in that direction the focus stays, yet the key counts as used.
    if (next >= 0) MoveFocus(cands[next].widget, cands[next].rect);
    return true;
}

// Moves by data row instead of by position, so a row still out of view can be reached.
bool UiCanvas::StepInList(const Candidate& from, FocusDirection d) {
    ScrollList* list = nullptr;
    for (Widget* a = from.widget->parent(); a != nullptr && list == nullptr; a = a->parent())
        list = dynamic_cast<ScrollList*>(a);
    if (list == nullptr) return false;
    const bool vertical = list->axis == ScrollAxis::Vertical;
    int step = 0;
    if (vertical) step = d == FocusDirection::Down ? 1 : (d == FocusDirection::Up ? -1 : 0);
    if (!vertical) step = d == FocusDirection::Right ? 1 : (d == FocusDirection::Left ? -1 : 0);
    int row = list->IndexOfCell(from.widget);
    // A direction across the list or past its end is left to the caller: Down from row 9 of 10
    // would be row 10, so this returns false.
    if (step == 0 || row < 0 || row + step < 0 || row + step >= list->dataCount()) return false;
    const int target = row + step;
    // Must come before Candidates, which leaves out rows that are clipped away.
    list->ScrollIntoView(target);
    // In the next row, the widget most in line with the one that had the focus.
    const float across = vertical ? from.rect.x + from.rect.w / 2 : from.rect.y + from.rect.h / 2;
    const Candidate* best = nullptr;
    float bestGap = 0;
    std::vector<Candidate> cands = Candidates();
    for (const auto& c : cands) {
        if (list->IndexOfCell(c.widget) != target) continue;
        // With the old centre at 150 and new centres at 100 and 180, the gaps are 50 and 30, so
        // the second wins. On a tie the first in reading order stays.
        float gap = std::fabs((vertical ? c.rect.x + c.rect.w / 2 : c.rect.y + c.rect.h / 2) - across);
        if (best == nullptr || gap < bestGap) best = &c, bestGap = gap;
    }
    if (best == nullptr) return false;
    MoveFocus(best->widget, best->rect);
    return true;
}

bool UiCanvas::Visible() const {
    return isActiveAndEnabled();
}

void UiCanvas::Draw(Renderer& renderer, const Camera&) {
    DrawTo(renderer);
}

void UiCanvas::DrawTo(Renderer& renderer) {
    UiPainter painter(renderer, scale_, offset_);
    root_->Draw(painter);
    Widget* w = highlighted_.Get();
    // The highlight is drawn after the tree, so it lies over the widgets. The shared state is
    // checked too, since another canvas may hold the focus now.
    if (w == nullptr || !Focus().shown || Focus().canvas.Get() != this || !w->activeInHierarchy()) return;
    Rect r = w->WorldRect();
    for (Widget* a = w->parent(); a != nullptr; a = a->parent())
        if (a->clipChildren) r = Intersect(r, a->WorldRect());
    if (Empty(r)) return;
    // For a widget at x 100 and 50 wide, the dark rectangle starts at 88 and is 74 wide, the light
    // one starts at 91 and is 68 wide. The light one comes second so that it stays on top.
    painter.DrawRect({r.x - 12, r.y - 12, r.w + 24, r.h + 24}, kFocusDark, 10);
    painter.DrawRect({r.x - 9, r.y - 9, r.w + 18, r.h + 18}, kFocusLight, 4);
}

void UiCanvas::OnEnable() {
    auto& l = Canvases();
    // Listed once only, or the canvas would get typed text twice.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    DrawRegistry::Add(this);
}

void UiCanvas::OnDisable() {
    auto& l = Canvases();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    DrawRegistry::Remove(this);
    ShowHighlight(false);
    // Nothing may stay held while the canvas is away (a fire button would keep firing).
    router_.CancelAll();
}

void UiCanvas::OnDestroy() {
    OnDisable();
}

void UiCanvas::Update() {
    // Unscaled time, so the game's time scale does not slow the widgets.
    root_->Tick(Time::unscaledDeltaTime());
}

void UiCanvas::Configure(const Json& fields) {
    // Wrong shapes throw, and the template loader names the file and the field.
    if (fields.contains("size")) SetSize(ReadVector2(fields.at("size")));
    sortingOrder = Read<int>(fields, "sortingOrder", sortingOrder);
    // Read after the size, so screens join a root that already has its bounds. They are added to
    // those already there.
    if (auto it = fields.find("screens"); it != fields.end())
        for (const auto& s : *it) LoadScreen(s.get<std::string>());
}

void RegisterUiComponents() {
    // The check lets this be called more than once.
    if (!ComponentRegistry::Has("UiCanvas")) ComponentRegistry::Register<UiCanvas>("UiCanvas");
}

}  // namespace engine::ui
