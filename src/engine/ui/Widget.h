#pragma once
// The base of every retained screen widget. A widget is laid out by anchors inside its
// parent's rect, in canvas pixels (1920x1080 by default, origin top-left, y down):
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent rect
//   pivot                the point of the widget (fractions of its own size) that is placed
//   anchoredPosition     offset of the pivot from the anchor reference point
//   sizeDelta            size added to the anchor box (the plain size when the anchors meet)
// Draw order is tree order: a widget draws itself, then its children, first child first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusRules.h"

namespace engine::ui {

using Json = nlohmann::ordered_json;
class UiPainter;
class FieldReader;

// The pointer id of a press made from the keyboard or a gamepad.
inline constexpr int kNavigationPointerId = -(1 << 20);

struct PointerEvent {
    int pointerId = 0;
    Vector2 position;       // canvas pixels
    Vector2 pressPosition;  // where this pointer went down
    Vector2 delta;          // movement since the previous event of this pointer
};

class Widget : public Object {
public:
    explicit Widget(std::string name = "Widget");
    ~Widget() override;

    // The kind name used in screen files ("Button").
    virtual std::string_view Kind() const { return "Widget"; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Tree.
    Widget* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
    Widget* AddChild(std::unique_ptr<Widget> child);
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return static_cast<T*>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Detaches and returns the child (null when it is not ours).
    std::unique_ptr<Widget> RemoveChild(Widget* child);
    void ClearChildren();
    // A direct child by name, or a path of names ("BoosterPanel/ButtonStart"); null when absent.
    Widget* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // "Root/BoosterPanel/ButtonStart", for messages.
    std::string Path() const;

    // Active flag: an inactive widget and everything below it is neither drawn nor hit.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Layout.
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0}, sizeDelta{100, 100};
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    // Fills the parent with the given inset on every side.
    void Stretch(float inset = 0);
    // This widget's rect given its parent's rect.
    Rect LayoutIn(const Rect& parentRect) const;
    // This widget's rect in canvas pixels.
    Rect WorldRect() const;
    // The rect a parentless widget lays itself out in (the canvas sets it on its root).
    void SetRootBounds(const Rect& bounds) { rootBounds_ = bounds; }

    // Looks. `color` tints this widget's own graphic; `alpha` is a group alpha multiplied into
    // this widget and everything below it.
    Color color = Color::White();
    float alpha = 1;
    float EffectiveAlpha() const;

    // Pointer flags. `interactable` false greys out and disables this widget and everything
    // below it; `blocksRaycasts` false makes the pointer pass through it and its children;
    // `raycastTarget` says whether this widget's own rect catches the pointer (images and
    // panels do by default, plain groups and texts do not).
    bool interactable = true;
    bool blocksRaycasts = true;
    bool raycastTarget = false;
    // Children outside this widget's rect are cut off (drawing and hits); lists use it.
    bool clipChildren = false;
    bool IsInteractable() const;

    // The topmost widget under `p` (canvas pixels) that catches the pointer, or null.
    Widget* HitTest(Vector2 p);

    // Draws this widget and its children.
    void Draw(UiPainter& painter);
    // Drawn right after the widget's own graphic, before its children (`rect` in canvas
    // pixels, `alpha` the group alpha): something drawn by code in the widget's place, such
    // as a view camera's world (engine/render/Camera.h), under the widgets drawn after it.
    std::function<void(UiPainter& painter, const Rect& rect, float alpha)> onDrawContent;

    // Pointer hooks, called by the pointer router.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool Focusable() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}
    // `over`: the pointer is still over this widget.
    virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
    // The press was taken over (by a list drag) or the widget went away while held.
    virtual void OnPressCancel() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnFocus(bool /*focused*/) {}

    // Keyboard and gamepad focus, called by the canvas. A navigable widget can take the focus
    // (it must also be active, interactable, visible and not covered).
    virtual bool Navigable() const { return false; }
    // An arrow or stick push while focused; true when the widget used it (a slider's value),
    // false lets the focus move.
    virtual bool OnNavigate(FocusDirection) { return false; }
    // Enter, Space or A while focused: a press and a release on the widget's centre.
    virtual void OnNavigateSubmit();
    // The focus highlight is shown on this widget or taken away.
    virtual void SetNavigationHighlight(bool /*on*/) {}
    // Per frame, unscaled seconds (lists glide, carets blink).
    void Tick(float dt);

    // Reads the kind's authored fields; unknown keys are left to the reader to report.
    virtual void Configure(FieldReader& fields);

protected:
    virtual void DrawSelf(UiPainter& /*painter*/, const Rect& /*rect*/, float /*alpha*/) {}
    virtual void TickSelf(float /*dt*/) {}
    // Called on every widget of a subtree that stops being active in the hierarchy.
    virtual void OnDeactivated() {}

private:
    void DrawAt(UiPainter& painter, const Rect& parentRect, float parentAlpha);
    Widget* HitTestAt(Vector2 p, const Rect& parentRect);
    void NotifyDeactivated();

    std::string name_;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    bool active_ = true;
    Rect rootBounds_{0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight};
};

// The nearest widget from `w` up that handles presses (or drags); null when none.
Widget* PressHandlerOf(Widget* w);
Widget* DragHandlerOf(Widget* w);

}  // namespace engine::ui
