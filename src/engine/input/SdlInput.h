#pragma once
// Keyboard, gamepads, mouse and touch from SDL events. The platform forwards every event it
// pumps to HandleSdlEvent; Input merges the keys and pads held each frame. Default bindings
// are listed in docs/controls.md.
#include <functional>
#include <string_view>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/input/InputFrame.h"

namespace engine {

// Which modifier keys a binding asks for: any, Shift (without Alt), or none of Shift and Alt
// (so Shift+Tab and Tab differ, and Alt+Enter stays the fullscreen switch).
enum class KeyMods { Any, Shift, Plain };

class SdlInput {
public:
    // Keyboard, controller add/remove/axis/button, mouse and finger events. True when the
    // event was an input event.
    static bool HandleSdlEvent(const SDL_Event& event);

    // Opens the game controller subsystem (SDL must be initialised); pads already plugged
    // in arrive as device-added events. False (logged) when it cannot start.
    static bool InitControllers();

    // Window pixels -> logical 1920x1080 coordinates for fingers (SDL gives mouse positions in
    // logical pixels already when the renderer has a logical size); the renderer knows the letterbox.
    // Default: identity.
    static void SetScreenToLogical(std::function<Vector2(Vector2 windowPixels)> mapping);
    // Fingers report 0..1 of the window; this size turns them into window pixels.
    static void SetWindowSize(int width, int height);

    // Keyboard bindings (physical keys, so WASD stays put on any layout).
    static void BindKey(SDL_Scancode key, std::string_view button, KeyMods mods = KeyMods::Any);
    static void BindKeyAxis(SDL_Scancode key, std::string_view axis, float direction);
    static void ClearKeyBindings();
    static void DefaultKeyBindings();
    // Adds the keys that work every screen (arrows, Tab, Shift+Tab, Enter, Space, Escape).
    static void BindScreenKeys();

    // Gamepad bindings and stick dead zone (radial, fraction of full tilt).
    static void BindPadButton(SDL_GameControllerButton button, std::string_view name);
    static void ClearPadBindings();
    static void DefaultPadBindings();
    static void SetStickDeadZone(float deadZone);
    static int PadCount();

    // Lets go of every key and pad button (lost focus).
    static void ReleaseAll();
    // Default bindings, nothing held, pads forgotten (opened ones closed), identity mapping.
    static void Reset();

    // Offers the held keys and pads to a frame (Input calls it).
    static void Contribute(InputFrame& frame);
};

}  // namespace engine
