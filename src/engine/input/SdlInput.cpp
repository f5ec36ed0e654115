/*
 * Collects SDL keyboard, controller, mouse and finger events and turns them into game input.
 * HandleSdlEvent stores key and pad state in one shared SdlState and passes mouse and finger
 * events on to Input::PointerEvents(). Contribute matches the stored state against the bindings
 * and offers axes and buttons to the frame. Presses are latched between frames and dropped by
 * Contribute, so it has to run after the frame's events have been handled. The binding functions
 * edit the same tables, and InputBindings reads them back as key and button names.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputNames.h"
#include "engine/input/LatchedButtons.h"
#include "engine/input/Stick.h"

namespace engine {
namespace {

using namespace InputNames;

// Links one key to one name. A key may stand in several entries: the left arrow moves Horizontal
// and also drives kUiLeft.
struct KeyBinding {
    SDL_Scancode key;
    std::string name;
    float direction;  // 0 for a button
    KeyMods mods = KeyMods::Any;
};

struct PadBinding {
    SDL_GameControllerButton button;
    std::string name;
};

// Last known state of one controller. Everything starts at rest, because an event can create the
// entry before the device is opened.
struct Pad {
    SDL_GameController* controller = nullptr;  // null for pads known only from their events
    float axis[SDL_CONTROLLER_AXIS_MAX] = {};
    bool held[SDL_CONTROLLER_BUTTON_MAX] = {};
    bool pressed[SDL_CONTROLLER_BUTTON_MAX] = {};  // pressed since the last frame
};

// Pull of the right trigger, from 0 to 1, that counts as fire: raw 16384 / 32767 is just above one
// half, 16383 / 32767 just below.
constexpr float kTriggerThreshold = 0.5f;
// The left stick moves a screen's focus past this tilt, along its stronger axis only.
constexpr float kStickFocusThreshold = 0.5f;

// Replaces the list, so AddScreenKeys has to come after it.
void FillDefaultKeys(std::vector<KeyBinding>& k) {
    k = {
        {SDL_SCANCODE_LEFT, std::string(kHorizontal), -1}, {SDL_SCANCODE_A, std::string(kHorizontal), -1},
        {SDL_SCANCODE_RIGHT, std::string(kHorizontal), 1}, {SDL_SCANCODE_D, std::string(kHorizontal), 1},
        {SDL_SCANCODE_UP, std::string(kVertical), 1},      {SDL_SCANCODE_W, std::string(kVertical), 1},
        {SDL_SCANCODE_DOWN, std::string(kVertical), -1},   {SDL_SCANCODE_S, std::string(kVertical), -1},
        {SDL_SCANCODE_J, std::string(kJump), 0},           {SDL_SCANCODE_SPACE, std::string(kJump), 0},
        {SDL_SCANCODE_K, std::string(kFire), 0},           {SDL_SCANCODE_LCTRL, std::string(kFire), 0},
        {SDL_SCANCODE_RCTRL, std::string(kFire), 0},       {SDL_SCANCODE_L, std::string(kGrenade), 0},
        {SDL_SCANCODE_Q, std::string(kSwitchGun), 0},      {SDL_SCANCODE_E, std::string(kSkill), 0},
        {SDL_SCANCODE_ESCAPE, std::string(kPause), 0},     {SDL_SCANCODE_P, std::string(kPause), 0},
        {SDL_SCANCODE_F, std::string(kAutoFire), 0},       {SDL_SCANCODE_H, std::string(kHpBooster), 0},
        {SDL_SCANCODE_ESCAPE, std::string(kBack), 0},      {SDL_SCANCODE_BACKSPACE, std::string(kBack), 0},
        {SDL_SCANCODE_RETURN, std::string(kSubmit), 0},    {SDL_SCANCODE_KP_ENTER, std::string(kSubmit), 0},
    };
}

// Screens: arrows, Tab and Shift+Tab move the focus; Enter or Space press; Escape goes back. They
// are no player's to rebind, so every layout keeps them.
void AddScreenKeys(std::vector<KeyBinding>& k) {
    // Tab is told apart by its modifiers, one entry for each direction. Enter asks for no
    // modifier, so Alt+Enter does not give kUiSubmit.
    std::vector<KeyBinding> screens = {
        {SDL_SCANCODE_UP, std::string(kUiUp), 0},
        {SDL_SCANCODE_DOWN, std::string(kUiDown), 0},
        {SDL_SCANCODE_LEFT, std::string(kUiLeft), 0},
        {SDL_SCANCODE_RIGHT, std::string(kUiRight), 0},
        {SDL_SCANCODE_TAB, std::string(kUiNext), 0, KeyMods::Plain},
        {SDL_SCANCODE_TAB, std::string(kUiPrevious), 0, KeyMods::Shift},
        {SDL_SCANCODE_RETURN, std::string(kUiSubmit), 0, KeyMods::Plain},
        {SDL_SCANCODE_KP_ENTER, std::string(kUiSubmit), 0, KeyMods::Plain},
        {SDL_SCANCODE_SPACE, std::string(kUiPress), 0},
        {SDL_SCANCODE_ESCAPE, std::string(kUiBack), 0},
    };
    k.insert(k.end(), screens.begin(), screens.end());
}

void FillDefaultPad(std::vector<PadBinding>& p) {
    p = {
        {SDL_CONTROLLER_BUTTON_A, std::string(kJump)},
        {SDL_CONTROLLER_BUTTON_A, std::string(kSubmit)},
        {SDL_CONTROLLER_BUTTON_X, std::string(kFire)},
        {SDL_CONTROLLER_BUTTON_B, std::string(kGrenade)},
        {SDL_CONTROLLER_BUTTON_B, std::string(kBack)},
        {SDL_CONTROLLER_BUTTON_Y, std::string(kSwitchGun)},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, std::string(kSkill)},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, std::string(kHpBooster)},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, std::string(kAutoFire)},
        {SDL_CONTROLLER_BUTTON_START, std::string(kPause)},
        {SDL_CONTROLLER_BUTTON_BACK, std::string(kBack)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, std::string(kUiUp)},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, std::string(kUiDown)},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, std::string(kUiLeft)},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, std::string(kUiRight)},
        {SDL_CONTROLLER_BUTTON_A, std::string(kUiSubmit)},
        {SDL_CONTROLLER_BUTTON_B, std::string(kUiBack)},
        {SDL_CONTROLLER_BUTTON_BACK, std::string(kUiBack)},
    };
}

// Bits of one byte in keyMods; both held give 3.
constexpr uint8_t kModShift = 1, kModAlt = 2;

// Shared by the functions here and by InputBindings. The key arrays have one slot per scancode and
// are indexed directly, which is why scancodes are range-checked before they are stored or bound.
struct SdlState {
    std::vector<KeyBinding> keys;
    std::vector<PadBinding> padButtons;
    std::vector<uint8_t> keyHeld = std::vector<uint8_t>(SDL_NUM_SCANCODES, 0);
    // Set by a press, kept through the release and cleared by Contribute, so a key tapped between
    // frames is seen.
    std::vector<uint8_t> keyPressed = std::vector<uint8_t>(SDL_NUM_SCANCODES, 0);
    // The modifiers held when each key went down (kModShift, kModAlt): a binding asking for
    // Shift+Tab stays itself until Tab is released, whichever of the two keys lets go first.
    std::vector<uint8_t> keyMods = std::vector<uint8_t>(SDL_NUM_SCANCODES, 0);
    std::map<SDL_JoystickID, Pad> pads;
    // Empty means window pixels already are logical ones. Finger positions go through it; mouse
    // positions do not.
    std::function<Vector2(Vector2)> toLogical;
    int windowW = 1920, windowH = 1080;
    float deadZone = 0.2f;
    uint64_t bindingsVersion = 0;  // InputBindings::Version

    SdlState() {
        FillDefaultKeys(keys);
        AddScreenKeys(keys);
        FillDefaultPad(padButtons);
    }
};

SdlState& Sdl() {
    static SdlState s;
    return s;
}

Vector2 ToLogical(Vector2 windowPixels) {
    const auto& f = Sdl().toLogical;
    return f ? f(windowPixels) : windowPixels;
}

// A signed 16-bit axis runs from -32768 to 32767; with a divisor for each side both ends land
// exactly on -1 and 1.
float AxisValue(Sint16 raw) {
    return raw < 0 ? raw / 32768.0f : raw / 32767.0f;
}

void ClosePad(Pad& pad) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    pad.controller = nullptr;
}

// The added event carries a device index, while later events use the instance id, so the
// controller is opened first and its id looked up from it.
void OnPadAdded(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (gc == nullptr) {
        Log::Warning(std::string("Input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // May find an entry that earlier events created; its axis and button state is kept and the
    // controller filled in.
    Pad& pad = Sdl().pads[id];
    if (pad.controller == gc) {
        SDL_GameControllerClose(gc);  // already open: drop the extra reference
        return;
    }
    if (pad.controller != nullptr) ClosePad(pad);
    pad.controller = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
}

// Erasing the entry drops its held buttons and tilt too, so a pad unplugged mid-press does not
// stay pressed.
void OnPadRemoved(SDL_JoystickID id) {
    auto it = Sdl().pads.find(id);
    if (it == Sdl().pads.end()) return;
    ClosePad(it->second);
    Sdl().pads.erase(it);
    Log::Info("Input: game controller disconnected");
}

}  // namespace

// Returns true for the input events handled here, even when one is ignored, and false for the
// others.
bool SdlInput::HandleSdlEvent(const SDL_Event& e) {
    SdlState& s = Sdl();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode sc = e.key.keysym.scancode;
            if (sc < 0 || sc >= SDL_NUM_SCANCODES) return true;
            if (e.type == SDL_KEYDOWN) {
                // Auto-repeat is not a new press: it neither latches the key nor changes the
                // modifiers noted when it went down.
                if (e.key.repeat == 0) {
                    s.keyPressed[sc] = 1;
                    const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0 || s.keyHeld[SDL_SCANCODE_LSHIFT] ||
                                       s.keyHeld[SDL_SCANCODE_RSHIFT];
                    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 || s.keyHeld[SDL_SCANCODE_LALT] ||
                                     s.keyHeld[SDL_SCANCODE_RALT];
                    s.keyMods[sc] = static_cast<uint8_t>((shift ? kModShift : 0) | (alt ? kModAlt : 0));
                }
                s.keyHeld[sc] = 1;
            } else {
                s.keyHeld[sc] = 0;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OnPadAdded(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            OnPadRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            // Indexing the map creates the pad if this id is new, with a null controller.
            s.pads[e.caxis.which].axis[e.caxis.axis] = AxisValue(e.caxis.value);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return true;
            Pad& pad = s.pads[e.cbutton.which];
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            pad.held[e.cbutton.button] = down;
            if (down) pad.pressed[e.cbutton.button] = true;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as fingers; taking both would double every tap.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // With a logical render size SDL already reports mouse positions in logical pixels.
            Vector2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerEvents().Press(Pointer::kMouseId, p);
            else
                Input::PointerEvents().Release(Pointer::kMouseId, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::PointerEvents().Move(Pointer::kMouseId,
                                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: x 0.5 in a window 1920 wide
            // becomes 960 before the mapping.
            Vector2 p = ToLogical({e.tfinger.x * s.windowW, e.tfinger.y * s.windowH});
            int64_t id = e.tfinger.fingerId;
            if (id == Pointer::kMouseId) id = INT64_MIN;  // keep finger ids apart from the mouse
            if (e.type == SDL_FINGERDOWN)
                Input::PointerEvents().Press(id, p);
            else if (e.type == SDL_FINGERUP)
                Input::PointerEvents().Release(id, p);
            else
                Input::PointerEvents().Move(id, p);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            // Window events are used here but not claimed, so the caller can still act on them.
            return false;
        default:
            return false;
    }
}

bool SdlInput::InitControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Input: game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlInput::SetScreenToLogical(std::function<Vector2(Vector2)> mapping) {
    Sdl().toLogical = std::move(mapping);
}

// Sizes of zero or less are ignored and the last usable size stays, as finger positions are
// multiplied by it.
void SdlInput::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        Sdl().windowW = width;
        Sdl().windowH = height;
    }
}

// Appends, so earlier bindings of the key remain. Contribute indexes keyHeld with the scancode,
// hence the range check.
void SdlInput::BindKey(SDL_Scancode key, std::string_view button, KeyMods mods) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    Sdl().keys.push_back({key, std::string(button), 0, mods});
    ++Sdl().bindingsVersion;
}

void SdlInput::BindKeyAxis(SDL_Scancode key, std::string_view axis, float direction) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    // Zero marks a button binding, so a zero direction is stored as 1 to keep this an axis.
    Sdl().keys.push_back({key, std::string(axis), direction == 0 ? 1.0f : direction});
    ++Sdl().bindingsVersion;
}

// Removes the screen keys as well; BindScreenKeys puts them back.
void SdlInput::ClearKeyBindings() {
    Sdl().keys.clear();
    ++Sdl().bindingsVersion;
}
void SdlInput::DefaultKeyBindings() {
    FillDefaultKeys(Sdl().keys);
    AddScreenKeys(Sdl().keys);
    ++Sdl().bindingsVersion;
}
// Appends without looking for entries already present, so it belongs after ClearKeyBindings.
void SdlInput::BindScreenKeys() {
    AddScreenKeys(Sdl().keys);
    ++Sdl().bindingsVersion;
}

void SdlInput::BindPadButton(SDL_GameControllerButton button, std::string_view name) {
    Sdl().padButtons.push_back({button, std::string(name)});
    ++Sdl().bindingsVersion;
}

void SdlInput::ClearPadBindings() {
    Sdl().padButtons.clear();
    ++Sdl().bindingsVersion;
}
void SdlInput::DefaultPadBindings() {
    FillDefaultPad(Sdl().padButtons);
    ++Sdl().bindingsVersion;
}

void SdlInput::SetStickDeadZone(float deadZone) {
    // Clamped to 0 through 0.95: 1.2 is stored as 0.95 and -0.1 as 0.
    Sdl().deadZone = deadZone < 0 ? 0 : (deadZone > 0.95f ? 0.95f : deadZone);
}

int SdlInput::PadCount() {
    // Includes pads known from their events alone.
    return static_cast<int>(Sdl().pads.size());
}

// Drops held state but leaves the latched presses, so a key pressed just before the call still
// counts in the next frame.
void SdlInput::ReleaseAll() {
    SdlState& s = Sdl();
    s.keyHeld.assign(s.keyHeld.size(), 0);
    for (auto& [id, pad] : s.pads) {
        for (bool& h : pad.held) h = false;
        for (float& a : pad.axis) a = 0;
    }
}

void SdlInput::Reset() {
    SdlState& s = Sdl();
    // Pad has no destructor to close its controller, so this comes before the entries are cleared.
    for (auto& [id, pad] : s.pads) ClosePad(pad);
    s.pads.clear();
    s.keyHeld.assign(s.keyHeld.size(), 0);
    s.keyPressed.assign(s.keyPressed.size(), 0);
    FillDefaultKeys(s.keys);
    AddScreenKeys(s.keys);
    FillDefaultPad(s.padButtons);
    // Raised, not set back to zero, so a reader that remembers the old number notices the change.
    ++s.bindingsVersion;
    s.toLogical = nullptr;
    s.windowW = 1920;
    s.windowH = 1080;
    s.deadZone = 0.2f;
}

// Offers keyboard state first, then each pad. Key directions are summed by axis, whereas stick and
// d-pad are offered separately for each pad.
void SdlInput::Contribute(InputFrame& frame) {
    SdlState& s = Sdl();
    // Keyboard: opposite keys of one axis cancel; a key tapped between frames counts once.
    std::map<int, float> keyAxes;
    for (const KeyBinding& b : s.keys) {
        bool on = s.keyHeld[b.key] || s.keyPressed[b.key];
        if (!on) continue;
        const bool shift = (s.keyMods[b.key] & kModShift) != 0;
        const bool alt = (s.keyMods[b.key] & kModAlt) != 0;
        // Shift needs Shift without Alt and Plain needs neither, so Shift+Alt+Tab matches neither
        // Tab entry; KeyMods::Any passes here.
        if ((b.mods == KeyMods::Shift && (!shift || alt)) || (b.mods == KeyMods::Plain && (shift || alt))) continue;
        if (b.direction == 0) {
            frame.HoldButton(Input::ButtonIdOrWarn(b.name));
        } else {
            int id = Input::AxisIdOrWarn(b.name);
            // Left and Right together sum to 0, and Left with A to -2, which is offered as it
            // stands. A negative id is left out.
            if (id >= 0) keyAxes[id] += b.direction;
        }
    }
    for (const auto& [id, v] : keyAxes) frame.OfferAxis(id, v);
    // Cleared after the loop, because several bindings can read the same press.
    s.keyPressed.assign(s.keyPressed.size(), 0);

    int h = Input::AxisId(kHorizontal), v = Input::AxisId(kVertical);
    for (auto& entry : s.pads) {
        Pad& pad = entry.second;  // a named reference, which the lambda below can capture
        // Pad y grows downwards; the game's Vertical is up-positive.
        Vector2 stick = ApplyRadialDeadZone({pad.axis[SDL_CONTROLLER_AXIS_LEFTX], -pad.axis[SDL_CONTROLLER_AXIS_LEFTY]},
                                            s.deadZone);
        frame.OfferAxis(h, stick.x);
        frame.OfferAxis(v, stick.y);
        // Tested after the dead zone. A resulting tilt of (0.7, 0.6) gives kUiRight alone, and
        // equal tilts count as horizontal.
        if (std::max(std::fabs(stick.x), std::fabs(stick.y)) > kStickFocusThreshold) {
            std::string_view dir = std::fabs(stick.x) >= std::fabs(stick.y) ? (stick.x > 0 ? kUiRight : kUiLeft)
                                                                            : (stick.y > 0 ? kUiUp : kUiDown);
            frame.HoldButton(Input::ButtonId(dir));
        }
        // A button tapped between frames still reads as on for this frame.
        auto on = [&](int b) { return pad.held[b] || pad.pressed[b]; };
        frame.OfferAxis(h, (on(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) -
                               (on(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f));
        frame.OfferAxis(
            v, (on(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f) - (on(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f));
        for (const PadBinding& b : s.padButtons)
            if (on(b.button)) frame.HoldButton(Input::ButtonIdOrWarn(b.name));
        // Fixed here instead of in padButtons, so clearing the pad bindings leaves the trigger
        // firing.
        if (pad.axis[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > kTriggerThreshold) frame.HoldButton(Input::ButtonId(kFire));
        // Done last, as the d-pad and the bindings above both read the presses.
        for (bool& p : pad.pressed) p = false;
    }
}

namespace {

struct PadButtonLabel {
    SDL_GameControllerButton button;
    const char* name;
};
constexpr PadButtonLabel kPadButtonLabels[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LS"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RS"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
};

const char* PadButtonName(SDL_GameControllerButton b) {
    for (const PadButtonLabel& l : kPadButtonLabels)
        if (l.button == b) return l.name;
    return "?";
}

void AddOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

}  // namespace

// Lists the keys of a button in binding order. Axis entries are skipped, so with the default
// bindings kHorizontal gives an empty list, while kUiPrevious gives Shift+Tab.
std::vector<std::string> InputBindings::Keys(std::string_view button) {
    std::vector<std::string> names;
    for (const KeyBinding& b : Sdl().keys) {
        if (b.direction != 0 || b.name != button) continue;
        std::string name = SDL_GetScancodeName(b.key);
        if (name.empty()) continue;
        if (b.mods == KeyMods::Shift) {
            std::string shifted = "Shift+";
            shifted += name;
            name = std::move(shifted);
        }
        AddOnce(names, std::move(name));
    }
    return names;
}

// Several entries for one pad button and name give one label. With the default bindings kFire
// yields X and then RT.
std::vector<std::string> InputBindings::PadButtons(std::string_view button) {
    std::vector<std::string> names;
    for (const PadBinding& b : Sdl().padButtons)
        if (b.name == button) AddOnce(names, PadButtonName(b.button));
    // The right trigger fires (Contribute reads it as an axis past kTriggerThreshold).
    if (button == kFire) AddOnce(names, "RT");
    return names;
}

// Grows with each call that changes a binding table, so names built from Keys or PadButtons may be
// stale once it differs. Applying one KeyBindings layout raises it many times.
uint64_t InputBindings::Version() {
    return Sdl().bindingsVersion;
}

}  // namespace engine
