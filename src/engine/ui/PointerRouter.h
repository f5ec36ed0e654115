#pragma once
// Routes pointers over one widget tree. A press goes to the topmost widget under the pointer
// that catches it, then up to the nearest one that handles presses; a widget that is not
// interactable still catches the pointer (it blocks what is behind) but receives nothing.
// Moving a pressed pointer past `dragThreshold` hands it to the nearest drag handler (a list),
// cancelling the press when that is another widget. A click is a press and a release over
// the same widget. Several pointers (fingers) are followed at once by id.
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace engine::ui {

class PointerRouter {
public:
    explicit PointerRouter(Widget& root) : root_(root) {}
    ~PointerRouter();

    float dragThreshold = 10;  // canvas pixels

    // Each returns true when the pointer was over something that catches it (the game should
    // not treat that touch as its own).
    bool PointerDown(Vector2 p, int pointerId = 0);
    bool PointerMove(Vector2 p, int pointerId = 0);
    bool PointerUp(Vector2 p, int pointerId = 0);
    // Lets go of every held pointer without clicks (the canvas hides, the app loses focus).
    void CancelAll();
    bool IsHeld(int pointerId) const { return pressed_.count(pointerId) != 0; }
    // Whether a pointer at `p` would land on something.
    bool Catches(Vector2 p) { return root_.HitTest(p) != nullptr; }

    // Scripted pointers: act on a widget by path as a finger on its visible centre would.
    // Each fails (false, logged) when the widget is missing, inactive, not interactable or
    // covered by something else at that point.
    bool Press(std::string_view path);
    bool Release(std::string_view path);
    bool Click(std::string_view path);

    // Keyboard focus (text fields).
    Widget* focused() const { return focus_.Get(); }
    void SetFocus(Widget* w);
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();

private:
    struct Held {
        Handle<Widget> press;
        Handle<Widget> drag;
        Vector2 pressPosition;
        Vector2 last;
        bool dragging = false;
    };
    PointerEvent Event(int id, const Held& h, Vector2 p) const;
    void Hover(Widget* w);
    // A scripted pointer's target and point; null when it cannot be pressed.
    Widget* ScriptTarget(std::string_view path, Vector2& point);

    Widget& root_;
    std::map<int, Held> pressed_;
    std::map<std::string, int, std::less<>> scripted_;
    int nextScriptId_ = 1 << 20;
    Handle<Widget> hover_;
    Handle<Widget> focus_;
};

}  // namespace engine::ui
