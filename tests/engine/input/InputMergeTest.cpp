// Merging of sources, button edges over frames, the scripted timeline, on-screen controls.
#include "InputFixture.h"

#include "engine/core/Log.h"
#include "engine/input/VirtualControls.h"

using namespace engine;

TEST_F(InputTest, LargestMagnitudeWinsPerAxisAcrossSources) {
    struct Case {
        float scripted, virtualValue;
        bool keyRight;
        float expected;
    };
    // The sources compete and are not added up: as a sum the first row would give -0.3, not -0.6.
    const Case cases[] = {
        {0.3f, -0.6f, false, -0.6f},  // the stronger negative value wins over a weaker positive
        {0.3f, -0.2f, false, 0.3f},  {0.0f, -0.5f, true, 1.0f},  // a held key is full tilt
        {0.0f, 0.0f, false, 0.0f},   {2.5f, 0.0f, false, 1.0f},  // out-of-range values are clamped
    };
    // Every row sets all three sources, so none depends on what the row before left behind.
    for (const Case& c : cases) {
        Input::Scripted().SetAxis("Horizontal", c.scripted);
        Input::SetVirtualAxis("Horizontal", c.virtualValue);
        Key(SDL_SCANCODE_RIGHT, c.keyRight);
        Frame();
        EXPECT_FLOAT_EQ(H(), c.expected) << c.scripted << " " << c.virtualValue << " " << c.keyRight;
    }
}

TEST_F(InputTest, AxisValuesPassThroughUnquantised) {
    // The soldier steers only above 0.25: the service must not round values near it.
    for (float v : {0.25f, 0.26f, -0.25f, -0.26f}) {
        Input::Scripted().SetAxis("Vertical", v);
        Frame();
        // The comparison is exact on purpose: a change in the last bit of the float fails too.
        EXPECT_EQ(V(), v);
    }
}

TEST_F(InputTest, ButtonHeldIfAnySourceHoldsIt) {
    Input::Scripted().Press("Fire");
    Input::PressVirtualButton("Fire");
    Frame();
    // Two sources hold Fire, so letting go of one gives neither an up edge nor a second down edge.
    // The up edge comes when the last holder releases.
    Input::Scripted().Release("Fire");
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));  // the on-screen button still holds it
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    Input::ReleaseVirtualButton("Fire");
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
}

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    // Timeline frames count from the first frame stepped in the test, so entry 1 shows at index 1
    // of the tables below.
    auto& s = Input::Scripted();
    s.ButtonAt(1, "Jump", true);
    s.ButtonAt(4, "Jump", false);
    // frame:            0      1      2      3      4      5
    const bool held[] = {false, true, true, true, false, false};
    const bool down[] = {false, true, false, false, false, false};
    const bool up[] = {false, false, false, false, true, false};
    for (int f = 0; f < 6; ++f) {
        // The frame is stepped before the checks, so index f holds what frame f sampled. The up
        // edge falls on frame 4, the first one without the button, not on 3, the last one with it.
        Frame();
        EXPECT_EQ(Input::GetButton("Jump"), held[f]) << "frame " << f;
        EXPECT_EQ(Input::GetButtonDown("Jump"), down[f]) << "frame " << f;
        EXPECT_EQ(Input::GetButtonUp("Jump"), up[f]) << "frame " << f;
    }
}

TEST_F(InputTest, ScriptedTimelineAppliesAtItsFrames) {
    auto& s = Input::Scripted();
    s.AxisAt(0, "Horizontal", 1.0f);
    s.AxisAt(3, "Horizontal", -0.5f);
    // A tap lets go by itself after one frame, so Grenade is true at index 2 alone. An axis value
    // stays until the next entry: 1 for frames 0 to 2, then -0.5.
    s.TapAt(2, "Grenade");
    std::vector<float> h;
    std::vector<bool> grenade;
    for (int f = 0; f < 5; ++f) {
        Frame();
        h.push_back(H());
        grenade.push_back(Input::GetButton("Grenade"));
    }
    EXPECT_EQ(h, (std::vector<float>{1, 1, 1, -0.5f, -0.5f}));
    EXPECT_EQ(grenade, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(s.TimelineDone());
}

TEST_F(InputTest, TapBetweenFramesIsNotLost) {
    // Pressed and released before the frame samples it: still one frame held.
    Input::PressVirtualButton("Jump");
    Input::ReleaseVirtualButton("Jump");
    // L is bound to Grenade, so the keyboard goes through the same short tap as the on-screen
    // button.
    Key(SDL_SCANCODE_L, true);
    Key(SDL_SCANCODE_L, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Grenade"));
    // The release shows one frame later, so the tap gives a full pair of edges.
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Grenade"));
}

TEST_F(InputTest, UnknownNamesReadAsRestAndAreLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Jmp"));
        EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    }
    // Six lookups give two warnings: one for each unknown name, not one for each call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Jmp"));
}

TEST_F(InputTest, RegisteredButtonsWorkLikeTheDefaults) {
    Input::Scripted().Press("Jump");
    Frame();
    int id = Input::RegisterButton("Melee");  // mid-frame: what was read stays
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Registering a known name again gives back its id and adds no second button.
    EXPECT_EQ(Input::RegisterButton("Melee"), id);
    {
        LogCapture log;
        EXPECT_EQ(Input::RegisterButton("Two words"), -1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Two words"));
    }
    Input::Scripted().Tap("Melee");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Melee"));
    // Reset drops the registered names but leaves the defaults, with Jump at id 0.
    Input::Reset();
    EXPECT_EQ(Input::ButtonId("Melee"), -1);
    EXPECT_EQ(Input::ButtonId("Jump"), 0);
}

TEST_F(InputTest, VirtualStickFeedsBothAxes) {
    // Centre (200, 800), radius 100, dead zone a tenth of the radius. Tilt is rescaled to start
    // from 0 at the edge of the dead zone: 55 pixels give (0.55 - 0.1) / 0.9 = 0.5, while 5 pixels
    // are 0.05 and give 0.
    VirtualStick stick({200, 800}, 100, 0.1f);
    struct Case {
        Vector2 at;
        Vector2 expected;
    };
    const Case cases[] = {
        {{300, 800}, {1, 0}},     // full right
        {{200, 700}, {0, 1}},     // up on screen is positive Vertical
        {{200, 1000}, {0, -1}},   // beyond the rim clamps to 1
        {{205, 800}, {0, 0}},     // inside the dead zone
        {{255, 800}, {0.5f, 0}},  // (0.55 - 0.1) / 0.9
    };
    for (const Case& c : cases) {
        // The order matters: the drag moves the stick, Apply hands its tilt to the input service,
        // and the frame samples it.
        stick.Drag(c.at);
        stick.Apply();
        Frame();
        EXPECT_NEAR(H(), c.expected.x, 1e-5) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(V(), c.expected.y, 1e-5) << c.at.x << "," << c.at.y;
    }
    stick.Release();
    stick.Apply();
    Frame();
    EXPECT_EQ(H(), 0.0f);
    EXPECT_EQ(V(), 0.0f);
}
