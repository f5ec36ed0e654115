// The player's keyboard layout: its defaults drive what the built-in map drives, rebinding moves
// a key instead of doubling it, and a stored layout survives a restart while a faulty file names
// each fault and keeps the rest.
#include "engine/input/KeyBindings.h"

#include <fstream>

#include "InputFixture.h"
#include "engine/input/InputBindings.h"
#include "engine/storage/TempFolder.h"

using namespace engine;

TEST_F(InputTest, TheDefaultLayoutDrivesWhatTheBuiltInMapDrives) {
    KeyBindings::Defaults().Apply();
    // A null button means the row checks the axes alone. Both axes are checked on every row, so a
    // button key must also leave them at rest; Up is listed as a menu key but steers as well,
    // hence its 1.
    struct Case {
        SDL_Scancode key;
        const char* button;
        float h, v;
    } cases[] = {
        {SDL_SCANCODE_A, nullptr, -1, 0},   {SDL_SCANCODE_RIGHT, nullptr, 1, 0}, {SDL_SCANCODE_W, nullptr, 0, 1},
        {SDL_SCANCODE_DOWN, nullptr, 0, -1}, {SDL_SCANCODE_SPACE, "Jump", 0, 0}, {SDL_SCANCODE_RCTRL, "Fire", 0, 0},
        {SDL_SCANCODE_L, "Grenade", 0, 0},  {SDL_SCANCODE_ESCAPE, "Pause", 0, 0}, {SDL_SCANCODE_ESCAPE, "Back", 0, 0},
        {SDL_SCANCODE_BACKSPACE, "Back", 0, 0}, {SDL_SCANCODE_RETURN, "Submit", 0, 0}, {SDL_SCANCODE_F, "AutoFire", 0, 0},
        // The keys that work every screen stay whatever the layout.
        {SDL_SCANCODE_TAB, "UiNext", 0, 0}, {SDL_SCANCODE_RETURN, "UiSubmit", 0, 0}, {SDL_SCANCODE_UP, "UiUp", 0, 1},
        {SDL_SCANCODE_ESCAPE, "UiBack", 0, 0}, {SDL_SCANCODE_SPACE, "UiPress", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        Key(c.key, true);
        Frame();
        EXPECT_EQ(H(), c.h);
        EXPECT_EQ(V(), c.v);
        if (c.button != nullptr) {
            EXPECT_TRUE(Input::GetButtonDown(c.button));
        }
        // The key is let go and sampled before the next row. Rows that share a key, such as the
        // three for Escape, would otherwise find it still held and get no new down edge.
        Key(c.key, false);
        Frame();
    }
}

TEST_F(InputTest, ARebindMovesTheKeyAndTheOldKeyFallsSilent) {
    KeyBindings b = KeyBindings::Defaults();
    // Slot 0 replaces Jump's first key, J. K leaves Fire's list, the remaining keys close up, and
    // takenFrom names the action that lost it.
    KeyBindings::Change c = b.Rebind("Jump", 0, "K");  // K was Fire's
    ASSERT_TRUE(c.ok) << c.why;
    EXPECT_EQ(c.takenFrom, std::optional<std::string>("Fire"));
    EXPECT_EQ(b.Keys("Jump"), (std::vector<std::string>{"K", "Space"}));
    EXPECT_EQ(b.Keys("Fire"), (std::vector<std::string>{"Left Ctrl", "Right Ctrl"}));
    // Rebind changes this copy of the layout; Apply makes it the one that key events go through.
    b.Apply();
    Key(SDL_SCANCODE_K, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Fire"));
    Key(SDL_SCANCODE_K, false);
    Key(SDL_SCANCODE_J, true);  // Jump's old first key drives nothing now
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    Key(SDL_SCANCODE_J, false);

    // An action has slots 0 to 2, so 3 and -1 are the nearest values outside. An empty key name is
    // refused like an unknown one; emptying a slot is the job of Clear.
    struct Refused {
        const char* action;
        int slot;
        const char* key;
        const char* why;
    } refused[] = {
        {"Fly", 0, "J", "there is no action \"Fly\""},
        {"Jump", 3, "J", "an action has 3 keys"},
        {"Jump", -1, "J", "an action has 3 keys"},
        {"Jump", 0, "NoSuchKey", "\"NoSuchKey\" is not a key"},
        {"Jump", 0, "", "\"\" is not a key"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.why);
        // The whole layout is compared, so a refused change may not touch another action either.
        KeyBindings before = b;
        KeyBindings::Change no = b.Rebind(r.action, r.slot, r.key);
        EXPECT_FALSE(no.ok);
        EXPECT_EQ(no.why, r.why);
        EXPECT_TRUE(b == before);
    }
    // The same key again in its own action only moves it.
    EXPECT_FALSE(b.Rebind("Jump", 1, "K").takenFrom.has_value());
    // Jump held K, Space before. With K put in slot 1, Space stands in slot 0: no key is lost or
    // doubled, and no other action gave one up.
    EXPECT_EQ(b.Keys("Jump"), (std::vector<std::string>{"Space", "K"}));
}

// What a screen tells the player: the keys and pad buttons bound to a button, as the bindings
// are at the moment, with a number that moves whenever they change.
TEST_F(InputTest, TheBoundKeysAndPadButtonsAreNamedAsTheyAreNow) {
    using Names = std::vector<std::string>;
    KeyBindings::Defaults().Apply();
    struct Case {
        const char* button;
        Names keys, pads;
    } cases[] = {
        {"Skill", {"E"}, {"LB"}},
        {"Fire", {"K", "Left Ctrl", "Right Ctrl"}, {"X", "RT"}},
        {"Back", {"Escape", "Backspace"}, {"B", "Back"}},  // each once, though bound twice
        {"UiPrevious", {"Shift+Tab"}, {}},
        {"AutoFire", {"F"}, {"LS"}},
        {"Horizontal", {}, {}},  // an axis holds no button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(InputBindings::Keys(c.button), c.keys);
        EXPECT_EQ(InputBindings::PadButtons(c.button), c.pads);
    }
    // Only a difference is checked later, not its size, so a screen can compare the number with
    // the one it last saw to know when to name the keys again.
    const uint64_t before = InputBindings::Version();
    KeyBindings b = KeyBindings::Defaults();
    ASSERT_TRUE(b.Rebind("Skill", 0, "R").ok);
    b.Apply();
    EXPECT_NE(InputBindings::Version(), before);
    EXPECT_EQ(InputBindings::Keys("Skill"), Names{"R"});
    // R is Skill's one key, so clearing slot 0 leaves the action with none, which Apply accepts.
    b.Clear("Skill", 0);
    b.Apply();
    EXPECT_EQ(InputBindings::Keys("Skill"), Names{});
}

// Plain TEST is enough here: layouts are loaded, changed and saved as values, with no Apply, frame
// or key event.
TEST(KeyBindingsTest, AStoredLayoutComesBackAfterARestartAndResetGivesTheDefaults) {
    test::TempFolder temp;
    const auto file = temp.Path() / "keybindings.json";
    EXPECT_TRUE(KeyBindings::Load(file) == KeyBindings::Defaults()) << "no file: the defaults";
    KeyBindings b = KeyBindings::Defaults();
    ASSERT_TRUE(b.Rebind("Grenade", 1, "G").ok);
    // Pause has P and Escape by default. Clearing slot 1 drops Escape, and loading must keep that
    // gap rather than fill it from the defaults.
    b.Clear("Pause", 1);
    ASSERT_TRUE(b.Save(file));
    KeyBindings back = KeyBindings::Load(file);
    EXPECT_TRUE(back == b);
    EXPECT_EQ(back.Keys("Grenade"), (std::vector<std::string>{"L", "G"}));
    EXPECT_EQ(back.Keys("Pause"), (std::vector<std::string>{"P"}));
    // A reset is the defaults saved over the stored file; nothing of the earlier changes may show
    // through afterwards.
    ASSERT_TRUE(KeyBindings::Defaults().Save(file));
    EXPECT_TRUE(KeyBindings::Load(file) == KeyBindings::Defaults());
}

TEST(KeyBindingsTest, AFaultyFileNamesEachFaultAndKeepsTheRest) {
    // One bad key costs the action its whole list: "G","Nope" gives Jump its defaults J, Space,
    // not G alone. If two actions claim K, the first keeps it and the other gets its defaults
    // without K, so Fire ends with Left Ctrl, Right Ctrl. An empty list is no fault and leaves the
    // action without keys.
    struct Case {
        const char* text;
        std::vector<std::string> faults;
        const char* action;  // one action to look at afterwards
        std::vector<std::string> keys;
    } cases[] = {
        {"not json", {"k.json: : not a JSON object"}, "Jump", {"J", "Space"}},
        {R"({"version":1})", {"k.json: /keys: missing or not an object"}, "Jump", {"J", "Space"}},
        {R"({"keys":{"Jump":["G"],"Fly":["X"]}})", {"k.json: /keys/Fly: unknown action"}, "Jump", {"G"}},
        {R"({"keys":{"Jump":["G","Nope"]}})", {"k.json: /keys/Jump/1: \"Nope\" is not a key"}, "Jump", {"J", "Space"}},
        {R"({"keys":{"Jump":[7]}})", {"k.json: /keys/Jump/0: a key name is text"}, "Jump", {"J", "Space"}},
        {R"({"keys":{"Jump":"J"}})", {"k.json: /keys/Jump: a list of at most 3 key names"}, "Jump", {"J", "Space"}},
        {R"({"keys":{"Jump":["K"],"Fire":["K"]}})", {"k.json: /keys/Fire/0: \"K\" drives another action already"},
         "Fire", {"Left Ctrl", "Right Ctrl"}},
        {R"({"keys":{"Pause":[]}})", {}, "Pause", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> faults;
        // The text is passed in directly; "k.json" is the name that starts each fault message.
        KeyBindings b = KeyBindings::FromJson(c.text, "k.json", faults);
        // Comparing the full list also catches a fault reported twice or one too many.
        EXPECT_EQ(faults, c.faults);
        EXPECT_EQ(b.Keys(c.action), c.keys);
        // Whatever the file said, no key drives two actions.
        for (const std::string& a : KeyBindings::Actions())
            for (const std::string& k : b.Keys(a)) EXPECT_EQ(b.ActionOf(k), std::optional<std::string>(a)) << k;
    }
}
