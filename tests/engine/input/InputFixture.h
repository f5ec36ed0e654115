/*
 * Turns key and gamepad actions into hand-built SDL events, hands them to the SDL input source and
 * reads the merged axes back. The event helpers do not step the engine, so a test calls Frame
 * after them and before it reads axes or buttons.
 */
#pragma once
// The sandbox per test (input service included), stepped by whole frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "fixtures/sandbox/EngineSandbox.h"

class InputTest : public engine::test::SandboxTest {
protected:
    static void Frame(int n = 1) { engine::Runtime::StepFrames(n); }

    // Only the scancode identifies the key; the keycode in keysym.sym stays zero.
    static void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        engine::SdlInput::HandleSdlEvent(e);
    }
    // The value is SDL's raw signed 16-bit reading, -32768 to 32767, not a tilt from -1 to 1.
    static void PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = axis;
        e.caxis.value = value;
        engine::SdlInput::HandleSdlEvent(e);
    }
    static void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = button;
        engine::SdlInput::HandleSdlEvent(e);
    }
    static float H() { return engine::Input::GetAxis(engine::InputNames::kHorizontal); }
    static float V() { return engine::Input::GetAxis(engine::InputNames::kVertical); }
};
