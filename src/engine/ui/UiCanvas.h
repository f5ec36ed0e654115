#pragma once
// The component that holds screens: a widget root the size of the canvas, drawn in screen
// space above the world, with pointer routing and keyboard focus. Several canvases stack by
// sortingOrder (higher on top); the app feeds pointers to UiCanvas::Route*, which offers them
// to the canvases from the top down. Keys and pads move a focus over the top canvas's
// selectables (RouteNavigation; the rules are in docs/ui.md, "Keyboard and gamepad focus").
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class UiCanvas : public Component, public Drawable {
public:
    UiCanvas();
    ~UiCanvas() override;
    std::string_view TypeName() const override { return "UiCanvas"; }

    Widget& root() { return *root_; }
    // Adds a screen on top of the others; returns it.
    Widget* AddScreen(std::unique_ptr<Widget> screen);
    // Loads a screen file ("UI/Menu") and adds it; null (logged) when it fails.
    Widget* LoadScreen(std::string_view resourcePath);
    std::unique_ptr<Widget> RemoveScreen(Widget* screen);
    Widget* Find(std::string_view path) const { return root_->Find(path); }
    template <class T>
    T* Find(std::string_view path) const {
        return root_->Find<T>(path);
    }

    // Layout size in canvas pixels (1920x1080 unless set).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    // Canvas pixels to screen pixels: screen = canvas * scale + offset. Pointer positions are
    // given in screen pixels.
    void SetScreenTransform(float scale, Vector2 offset);
    // Scales the canvas to fit `screen` (kept proportional, centred).
    void FitTo(Vector2 screen);
    float scale() const { return scale_; }
    Vector2 ToCanvas(Vector2 screen) const;

    int sortingOrder = 0;

    // Pointers in screen pixels; true when the canvas caught the pointer.
    bool PointerDown(Vector2 screen, int pointerId = 0);
    bool PointerMove(Vector2 screen, int pointerId = 0);
    bool PointerUp(Vector2 screen, int pointerId = 0);
    // Typed text to the focused field.
    void TypeText(std::string_view utf8) { router_.TypeText(utf8); }
    void Backspace() { router_.Backspace(); }
    void Submit() { router_.Submit(); }

    // A widget by path, acted on as a finger would (see PointerRouter).
    bool Click(std::string_view path) { return router_.Click(path); }
    bool Press(std::string_view path) { return router_.Press(path); }
    bool Release(std::string_view path) { return router_.Release(path); }
    PointerRouter& router() { return router_; }

    // Pointers for every enabled canvas, top one first; a pointer's later events go to the
    // canvas that caught its press.
    static bool RoutePointerDown(Vector2 screen, int pointerId = 0);
    static bool RoutePointerMove(Vector2 screen, int pointerId = 0);
    static bool RoutePointerUp(Vector2 screen, int pointerId = 0);
    static void RouteTypeText(std::string_view utf8);
    static void RouteBackspace();
    static void RouteSubmit();

    // Keyboard and gamepad focus. `onBack` runs on Escape or the pad's B while this canvas is
    // the top one (after a text field being typed in has let go).
    std::function<void()> onBack;
    // The widget this canvas's focus is on (kept while another canvas is on top or the
    // highlight is hidden); null when none.
    Widget* navigationFocus() const { return navFocus_.Get(); }
    // Puts this canvas's focus on `w` (ignored unless it is one of FocusCandidates()).
    bool SetNavigationFocus(Widget* w);
    // The widgets a key can reach now, in reading order: navigable, active, interactable,
    // visible, and under the pointer at their visible centre (not covered by anything on
    // this canvas or a canvas above).
    std::vector<Widget*> FocusCandidates() const;

    // One navigation command for the top canvas: the highest visible canvas with something to
    // focus (Back also goes to a higher canvas that has only `onBack`). True when used.
    static bool RouteNavigation(NavigationCommand command);
    // Keeps the focus on something that is there: a new top canvas gets its first widget,
    // a widget that went away hands the focus to the next one. The navigation system calls
    // it every frame.
    static void RefreshNavigation();
    // The canvas the focus is on; null when no canvas has anything to focus.
    static UiCanvas* FocusCanvas();
    // Whether the focus highlight shows: a navigation key shows it, a pointer hides it.
    static bool FocusShown();
    static void HideFocus();

    // Drawable.
    void Draw(Renderer& renderer, const Camera& camera) override;
    bool ScreenSpace() const override { return true; }
    int SortingOrder() const override { return sortingOrder; }
    bool Visible() const override;
    // Draws the canvas without a camera (tests, screenshots).
    void DrawTo(Renderer& renderer);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // Template fields: "size", "sortingOrder", "screens" (resource paths).
    void Configure(const Json& fields) override;

private:
    struct Candidate {
        Widget* widget;
        Rect rect;  // visible part, canvas pixels
    };
    std::vector<Candidate> Candidates() const;
    // Whether Candidates() has any, found without listing them all.
    bool HasCandidate() const;
    // Calls `take` with each navigable widget a press at its centre reaches, in tree order,
    // until it returns true; true when it did.
    template <class Take>
    bool WalkReachable(Take&& take) const;
    bool Navigate(NavigationCommand command);
    void ValidateFocus();
    void MoveFocus(Widget* w, const Rect& rect);
    // An arrow along a list's axis: the next row, scrolled into view. False when the focus is
    // not in a list or the list has no row that way.
    bool StepInList(const Candidate& from, FocusDirection direction);
    void ShowHighlight(bool on);
    // The text field being typed in, or null.
    Widget* EditingField() const;
    Vector2 ToScreen(Vector2 canvas) const { return canvas * scale_ + offset_; }

    std::unique_ptr<Widget> root_;
    PointerRouter router_;
    Vector2 size_{Renderer::kLogicalWidth, Renderer::kLogicalHeight};
    float scale_ = 1;
    Vector2 offset_{};
    Handle<Widget> navFocus_;
    Rect navFocusRect_{};
    bool hasNavFocusRect_ = false;
    Handle<Widget> highlighted_;
};

// Makes "UiCanvas" known to templates; once at start-up (a second call does nothing).
void RegisterUiComponents();

}  // namespace engine::ui
