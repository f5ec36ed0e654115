// Keyboard, gamepad and pointer events turned into named input (synthetic SDL events; SDL
// itself is never started).
#include "InputFixture.h"

#include <cmath>

using namespace engine;

TEST_F(InputTest, DefaultKeyboardMap) {
    struct Case {
        SDL_Scancode key;
        const char* button;  // null for an axis key
        float h, v;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, nullptr, -1, 0},   {SDL_SCANCODE_A, nullptr, -1, 0},
        {SDL_SCANCODE_RIGHT, nullptr, 1, 0},   {SDL_SCANCODE_D, nullptr, 1, 0},
        {SDL_SCANCODE_UP, nullptr, 0, 1},      {SDL_SCANCODE_W, nullptr, 0, 1},
        {SDL_SCANCODE_DOWN, nullptr, 0, -1},   {SDL_SCANCODE_S, nullptr, 0, -1},
        {SDL_SCANCODE_J, "Jump", 0, 0},        {SDL_SCANCODE_SPACE, "Jump", 0, 0},
        {SDL_SCANCODE_K, "Fire", 0, 0},        {SDL_SCANCODE_LCTRL, "Fire", 0, 0},
        {SDL_SCANCODE_L, "Grenade", 0, 0},     {SDL_SCANCODE_Q, "SwitchGun", 0, 0},
        {SDL_SCANCODE_E, "Skill", 0, 0},       {SDL_SCANCODE_ESCAPE, "Pause", 0, 0},
        {SDL_SCANCODE_ESCAPE, "Back", 0, 0},   {SDL_SCANCODE_P, "Pause", 0, 0},
        {SDL_SCANCODE_H, "HpBooster", 0, 0},   {SDL_SCANCODE_F, "AutoFire", 0, 0},
        {SDL_SCANCODE_RETURN, "Submit", 0, 0},
    };
    for (const Case& c : cases) {
        Key(c.key, true);
        Frame();
        EXPECT_EQ(H(), c.h) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(V(), c.v) << SDL_GetScancodeName(c.key);
        if (c.button != nullptr) {
            EXPECT_TRUE(Input::GetButtonDown(c.button)) << SDL_GetScancodeName(c.key);
        }
        Key(c.key, false);
        Frame();
        EXPECT_EQ(H(), 0.0f);
        if (c.button != nullptr) {
            EXPECT_TRUE(Input::GetButtonUp(c.button)) << SDL_GetScancodeName(c.key);
        }
    }
}

TEST_F(InputTest, KeyboardOppositeKeysCancelAndRepeatsAreNotNewPresses) {
    Key(SDL_SCANCODE_LEFT, true);
    Key(SDL_SCANCODE_D, true);
    Frame();
    EXPECT_EQ(H(), 0.0f);
    Key(SDL_SCANCODE_LEFT, false);
    Frame();
    EXPECT_EQ(H(), 1.0f);

    Key(SDL_SCANCODE_K, true);
    Frame();
    Key(SDL_SCANCODE_K, true, /*repeat=*/true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
}

// Shift+Tab steps back and Tab steps on. The modifiers are the ones held when Tab went down, so
// letting go of Shift a moment before Tab never turns the press into a plain Tab.
TEST_F(InputTest, ShiftTabKeepsItsMeaningUntilTabIsReleased) {
    struct Case {
        const char* name;
        bool shiftFirst;         // Shift goes down before Tab
        bool shiftReleasedFirst; // Shift comes up while Tab is still held
        const char* meant;       // the screen button the press is
        const char* notMeant;
    };
    const Case cases[] = {
        {"Shift+Tab, Shift up first", true, true, "UiPrevious", "UiNext"},
        {"Shift+Tab, Tab up first", true, false, "UiPrevious", "UiNext"},
        {"Tab, then Shift while held", false, false, "UiNext", "UiPrevious"},
    };
    for (const Case& c : cases) {
        if (c.shiftFirst) Key(SDL_SCANCODE_LSHIFT, true);
        Key(SDL_SCANCODE_TAB, true);
        if (!c.shiftFirst) Key(SDL_SCANCODE_LSHIFT, true);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.meant)) << c.name;
        EXPECT_FALSE(Input::GetButton(c.notMeant)) << c.name;
        if (c.shiftReleasedFirst) {
            Key(SDL_SCANCODE_LSHIFT, false);
            Frame();
            EXPECT_TRUE(Input::GetButton(c.meant)) << c.name;
            EXPECT_FALSE(Input::GetButton(c.notMeant)) << c.name;
        }
        Key(SDL_SCANCODE_TAB, false);
        Key(SDL_SCANCODE_LSHIFT, false);
        Frame();
        EXPECT_FALSE(Input::GetButton(c.meant)) << c.name;
        EXPECT_FALSE(Input::GetButton(c.notMeant)) << c.name;
    }
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
    Key(SDL_SCANCODE_K, true);
    Key(SDL_SCANCODE_RIGHT, true);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::HandleSdlEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(InputTest, GamepadStickHasARadialDeadZone) {
    const SDL_JoystickID pad = 7;
    struct Case {
        float x, y;  // stick, -1..1, y down as the pad reports it
        float h, v;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {0.15f, 0, 0, 0},                   // inside the dead zone
        {0.6f, 0, 0.5f, 0},                 // (0.6 - 0.2) / 0.8
        {0, -1, 0, 1},                      // pushed up
        {0.15f, 0.15f, 0.0107f, -0.0107f},  // radial: each axis alone is inside, together not
        {1, 1, d, -d},                      // square-gate corner pulled in to magnitude 1
    };
    for (const Case& c : cases) {
        PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(c.x * 32767));
        PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(c.y * 32767));
        Frame();
        EXPECT_NEAR(H(), c.h, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(V(), c.v, 1e-3) << c.x << "," << c.y;
    }
}

TEST_F(InputTest, GamepadButtonsDpadAndUnplug) {
    const SDL_JoystickID pad = 3;
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},
        {SDL_CONTROLLER_BUTTON_A, "Submit"},
        {SDL_CONTROLLER_BUTTON_X, "Fire"},
        {SDL_CONTROLLER_BUTTON_B, "Grenade"},
        {SDL_CONTROLLER_BUTTON_Y, "SwitchGun"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Skill"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "HpBooster"},
        {SDL_CONTROLLER_BUTTON_START, "Pause"},
    };
    for (const Case& c : cases) {
        PadButton(pad, c.button, true);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.name)) << c.name;
        PadButton(pad, c.button, false);
        Frame();
        EXPECT_FALSE(Input::GetButton(c.name)) << c.name;
    }
    PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_EQ(H(), -1.0f);
    EXPECT_EQ(SdlInput::PadCount(), 1);

    // Pulled out while held: nothing stays stuck.
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    SdlInput::HandleSdlEvent(e);
    Frame();
    EXPECT_EQ(SdlInput::PadCount(), 0);
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(InputTest, FingersUseTheScreenToLogicalMappingAndMouseIsAlreadyLogical) {
    // A 960x540 window showing the 1920x1080 view: logical = 2 x window pixels.
    SdlInput::SetScreenToLogical([](Vector2 p) { return p * 2.0f; });
    SdlInput::SetWindowSize(960, 540);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SdlInput::HandleSdlEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetPointer().down);
    // The renderer's logical size makes SDL report mouse positions in logical pixels already;
    // mapping them again would put every click in the wrong place.
    EXPECT_EQ(Input::GetPointer().position, Vector2(100, 50));
    Frame();
    EXPECT_TRUE(Input::GetPointer().held);
    EXPECT_FALSE(Input::GetPointer().down);
    e.type = SDL_MOUSEBUTTONUP;
    SdlInput::HandleSdlEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetPointer().up);
    EXPECT_FALSE(Input::GetPointer().held);

    // A finger reports 0..1 of the window.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 5;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SdlInput::HandleSdlEvent(f);
    // The mouse event SDL synthesises for the same touch is ignored.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_LEFT;
    SdlInput::HandleSdlEvent(synth);
    Frame();
    const Pointer& p = Input::GetPointer();
    EXPECT_EQ(p.id, 5);
    EXPECT_TRUE(p.down);
    EXPECT_EQ(p.position, Vector2(960, 270));
    int heldCount = 0;
    for (const Pointer& q : Input::Pointers()) heldCount += q.held ? 1 : 0;
    EXPECT_EQ(heldCount, 1);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.fingerId = id;
        f.tfinger.x = x;
        f.tfinger.y = 0.5f;
        SdlInput::HandleSdlEvent(f);
    };
    finger(SDL_FINGERDOWN, 1, 0.1f);  // the stick
    Frame();
    finger(SDL_FINGERDOWN, 2, 0.9f);  // a button
    Frame();
    EXPECT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::GetPointer().id, 2);
    finger(SDL_FINGERUP, 2, 0.9f);
    Frame();
    EXPECT_EQ(Input::GetPointer().id, 1);     // the stick finger is still down
    EXPECT_EQ(Input::Pointers().size(), 2u);  // the lifted finger reports its up once
    Frame();
    EXPECT_EQ(Input::Pointers().size(), 1u);
}
