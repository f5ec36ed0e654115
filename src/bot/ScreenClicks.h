#pragma once
// The built-in player's clicks on the game's screens, made as a hand makes them: the mouse goes
// to the button's visible centre and is pressed and let go there, through the input system. So
// a click reaches the screens the way a person's does, and a recording of the run keeps it.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::ui {
class UiCanvas;
class Widget;
}  // namespace engine::ui

namespace game {

class ScreenClicks {
public:
    // The logical screen point at the visible centre of the widget at `path` in `canvas`, when it
    // is shown, can be pressed and nothing of its canvas covers it there.
    static std::optional<engine::Vector2> Target(engine::ui::UiCanvas& canvas, std::string_view path);
    // A click on that widget, made in the next two frames (after the clicks already asked for):
    // false, and no click, when it cannot be clicked. While a recording is replayed the click is
    // only looked for: the recording makes it.
    static bool Click(engine::ui::UiCanvas& canvas, std::string_view path);
    // Whether a click asked for is still waiting to be made or let go.
    static bool Pending();

    // The shown widget at `path` in any canvas of the active scene (and its canvas), or null.
    static engine::ui::Widget* FindShown(std::string_view path, engine::ui::UiCanvas** canvasOut = nullptr);
    static bool Shown(std::string_view path) { return FindShown(path) != nullptr; }
    // A click on the shown widget at `path` of the active scene; false (logged) when none shows.
    static bool ClickShown(std::string_view path);
};

}  // namespace game
