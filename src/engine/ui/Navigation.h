#pragma once
// Keyboard and gamepad work on screens. The input facility turns keys and pads into the
// "Ui*" buttons (engine/input/InputNames.h); once a frame, right after the pointers, the
// navigation system reads them and hands each command to the canvases (UiCanvas::RouteNavigation).
// A held direction or Tab repeats after `repeatDelay` seconds every `repeatInterval` seconds
// of the run's real time, so a held stick walks a list steadily instead of racing to its end.
#include <array>
#include <vector>

namespace engine::ui {

enum class NavigationCommand { Up, Down, Left, Right, Next, Previous, Submit, Press, Back };
inline constexpr int kNavigationCommandCount = 9;

// Held keys in, commands out: one on each press, then repeats for directions and Tab.
class NavigationRepeat {
public:
    double repeatDelay = 0.4;
    double repeatInterval = 0.1;

    // `held` by NavigationCommand; `now` in seconds of real time.
    std::vector<NavigationCommand> Update(const std::array<bool, kNavigationCommandCount>& held, double now);
    void Reset();

private:
    std::array<bool, kNavigationCommandCount> held_{};
    std::array<double, kNavigationCommandCount> nextRepeat_{};
};

class UiNavigation {
public:
    // Adds the frame system (after Input::Install; safe to call again) with nothing held and
    // the focus highlight hidden.
    static void Install();
    static NavigationRepeat& repeat();
};

}  // namespace engine::ui
