/*
 * Turns held buttons into navigation commands once a frame. The single NavigationSystem first
 * hides the focus if a pointer was used, then passes the button states through NavigationRepeat
 * and routes each resulting command to UiCanvas, and lastly refreshes the navigation. Hiding comes
 * before routing, so a command in the same frame acts after the hide and not before it.
 */
#include "engine/ui/Navigation.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {

namespace {

bool Repeats(NavigationCommand c) {
    return c != NavigationCommand::Submit && c != NavigationCommand::Press && c != NavigationCommand::Back;
}

// The button each command is read from, by NavigationCommand.
constexpr std::array<std::string_view, kNavigationCommandCount> kButtons = {
    InputNames::kUiUp,       InputNames::kUiDown,   InputNames::kUiLeft,  InputNames::kUiRight, InputNames::kUiNext,
    InputNames::kUiPrevious, InputNames::kUiSubmit, InputNames::kUiPress, InputNames::kUiBack};

class NavigationSystem : public EngineSystem {
public:
    void FrameStart() override {
        // Using a pointer hides the focus until a key is used again.
        bool pointerUsed = false;
        for (const Pointer& p : Input::Pointers()) pointerUsed = pointerUsed || p.down;
        Vector2 mouse = Input::GetPointer().position;
        // The first frame after a Reset only records the position; otherwise a mouse resting
        // anywhere but the origin would count as moved.
        if (hasMouse_ && mouse != lastMouse_) pointerUsed = true;
        lastMouse_ = mouse;
        hasMouse_ = true;
        if (pointerUsed) UiCanvas::HideFocus();

        std::array<bool, kNavigationCommandCount> held{};
        for (int i = 0; i < kNavigationCommandCount; ++i) held[i] = Input::GetButton(kButtons[i]);
        for (NavigationCommand c : repeat.Update(held, Time::realtimeSinceStartup())) UiCanvas::RouteNavigation(c);
        UiCanvas::RefreshNavigation();
    }
    int Order() const override { return 11; }  // after the pointers reach the canvases

    void Reset() {
        repeat.Reset();
        hasMouse_ = false;
    }
    NavigationRepeat repeat;

private:
    Vector2 lastMouse_{};
    bool hasMouse_ = false;
};

NavigationSystem& System() {
    // One instance for the whole run, so the pointer given to Runtime stays valid and each Install
    // passes the same one.
    static NavigationSystem system;
    return system;
}

}  // namespace

// Compares this call's buttons with those of the last. With the default 0.4 and 0.1, a press at
// 10.0 gives a command and sets the next for 10.4; a call at 10.41 gives one more and sets 10.5.
// Adding to the due time and not to `now` keeps the rhythm steady at uneven frame rates. Several
// commands in one call come out in enum order.
std::vector<NavigationCommand> NavigationRepeat::Update(const std::array<bool, kNavigationCommandCount>& held,
                                                        double now) {
    std::vector<NavigationCommand> out;
    for (int i = 0; i < kNavigationCommandCount; ++i) {
        auto c = static_cast<NavigationCommand>(i);
        if (held[i] && !held_[i]) {
            // The small allowance lets a repeat through when rounding leaves `now` a hair short of
            // the due time.
            out.push_back(c);
            nextRepeat_[i] = now + repeatDelay;
        } else if (held[i] && Repeats(c) && now + 1e-9 >= nextRepeat_[i]) {
            out.push_back(c);
            nextRepeat_[i] += repeatInterval;
            // A long stall (a slow frame) gives one step, not a burst.
            if (nextRepeat_[i] < now) nextRepeat_[i] = now + repeatInterval;
        }
        held_[i] = held[i];
    }
    return out;
}

// Leaves the two timing settings alone. A button still held at the next Update counts as a fresh
// press.
void NavigationRepeat::Reset() {
    held_ = {};
    nextRepeat_ = {};
}

void UiNavigation::Install() {
    System().Reset();
    UiCanvas::HideFocus();
    Runtime::AddSystem(&System());
}

NavigationRepeat& UiNavigation::repeat() {
    return System().repeat;
}

}  // namespace engine::ui
