#include "bot/ScreenClicks.h"

#include <string>

#include "engine/core/Log.h"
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
    const engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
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
    if (!engine::Input::IsReplaying()) engine::Input::Scripted().Click(*at);
    return true;
}

bool ScreenClicks::Pending() {
    return engine::Input::Scripted().ClicksPending();
}

}  // namespace game
