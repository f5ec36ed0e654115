/*
 * Turns a widget path into a scripted mouse click. ClickShown finds the widget's canvas with
 * FindShown and passes it to Click, which asks Target for a screen point and queues the click
 * there. No state is kept here: queued clicks live in the engine's scripted input, which Pending
 * reads.
 */
#include "bot/ScreenClicks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"

namespace game {

std::optional<engine::Vector2> ScreenClicks::Target(engine::ui::UiCanvas& canvas, std::string_view path) {
    engine::ui::Widget* w = canvas.Find(path);
    if (w == nullptr || !w->activeInHierarchy() || !w->IsInteractable()) return std::nullopt;
    // The part of the widget its clipping ancestors leave visible.
    engine::Rect r = w->WorldRect();
    for (engine::ui::Widget* a = w->parent(); a != nullptr; a = a->parent())
        if (a->clipChildren) r = engine::ui::Intersect(r, a->WorldRect());
    if (engine::ui::Empty(r)) return std::nullopt;
    // A visible part at x 40, 20 wide, has its centre at 50. With scale 2 and offset 10, ToCanvas
    // gives -5 for screen 0, so the result is (50 + 5) * 2 = 110, the same as 50 * 2 + 10.
    const engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // The topmost hit may be a child of the button, so the widget that would handle the press is
    // compared, not the hit itself.
    if (engine::ui::PressHandlerOf(canvas.root().HitTest(centre)) != w) return std::nullopt;
    // Canvas pixels to screen pixels: screen = canvas * scale + offset.
    return (centre - canvas.ToCanvas({0, 0})) * canvas.scale();
}

bool ScreenClicks::Click(engine::ui::UiCanvas& canvas, std::string_view path) {
    const std::optional<engine::Vector2> at = Target(canvas, path);
    if (!at) {
        engine::Log::Info("Built-in player: '" + std::string(path) + "' cannot be clicked now");
        return false;
    }
    // In a replay the target is still checked and true returned, so callers advance as they did in
    // the recorded run without a second click being queued.
    if (!engine::Input::IsReplaying()) engine::Input::Scripted().Click(*at);
    return true;
}

bool ScreenClicks::Pending() {
    return engine::Input::Scripted().ClicksPending();
}

engine::ui::Widget* ScreenClicks::FindShown(std::string_view path, engine::ui::UiCanvas** canvasOut) {
    for (engine::ui::UiCanvas* c : engine::SceneManager::ActiveScene().FindObjectsOfType<engine::ui::UiCanvas>()) {
        engine::ui::Widget* w = c->Find(path);
        if (w != nullptr && w->activeInHierarchy()) {
            if (canvasOut != nullptr) *canvasOut = c;
            return w;
        }
    }
    return nullptr;
}

bool ScreenClicks::ClickShown(std::string_view path) {
    engine::ui::UiCanvas* canvas = nullptr;
    // A widget found means canvas was set, so it can be dereferenced below. The first canvas that
    // shows the path is the one used, even if the widget is covered there.
    if (FindShown(path, &canvas) == nullptr) {
        engine::Log::Error("Built-in player: no shown widget '" + std::string(path) + "'");
        return false;
    }
    engine::Log::Info("Built-in player: click " + std::string(path));
    return Click(*canvas, path);
}

}  // namespace game
