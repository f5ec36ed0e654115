// Keyboard and gamepad focus: reading order and spatial moves, the input chain from keys, pad
// buttons and the stick (synthetic SDL events), presses, skipped widgets, stacked canvases,
// sliders, toggles, text fields, the repeat of a held key and the drawn highlight.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRules.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/EngineSandbox.h"

namespace engine::ui {
namespace {

template <class T>
T* PlaceAt(Widget& parent, const std::string& name, float x, float y, float w, float h) {
    auto* t = parent.Add<T>(name);
    t->SetAnchors({0, 0}, {0, 0});
    t->pivot = {0, 0};
    t->anchoredPosition = {x, y};
    t->sizeDelta = {w, h};
    return t;
}

std::string NameOf(const Widget* w) {
    return w != nullptr ? w->name() : "none";
}

// ---- The rules on rects alone -------------------------------------------------------------

TEST(FocusRules, ReadingOrderGoesByRowsThenLeftToRight) {
    // Row one is ragged (centres 10 px apart); a tall widget whose centre lies below row one
    // starts row two and is sorted into it by x.
    const std::vector<Rect> rects = {
        {600, 110, 200, 100},  // 0: row 1, third
        {100, 400, 200, 100},  // 1: row 2, first
        {100, 100, 200, 100},  // 2: row 1, first
        {350, 120, 200, 100},  // 3: row 1, second
        {900, 100, 200, 400},  // 4: row 2, third (centre y 300 heads the row)
        {400, 390, 200, 100},  // 5: row 2, second
    };
    EXPECT_EQ(ReadingOrder(rects), (std::vector<int>{2, 3, 0, 1, 5, 4}));
    EXPECT_EQ(StepInReadingOrder(rects, 0, 1), 1);
    EXPECT_EQ(StepInReadingOrder(rects, 4, 1), 2);   // wraps to the first
    EXPECT_EQ(StepInReadingOrder(rects, 2, -1), 4);  // and back to the last
    EXPECT_EQ(StepInReadingOrder(rects, -1, 1), 2);
    EXPECT_EQ(StepInReadingOrder({}, 0, 1), -1);
}

TEST(FocusRules, ArrowsTakeTheNearestWidgetThatWay) {
    // . A .      A above the middle of B C D; E below C, slightly right; F small, far below
    // B C D      B but in line with it, so Down from B takes F before the nearer E.
    //   E
    // F
    const std::vector<Rect> rects = {
        {400, 0, 200, 100},    // 0 A
        {100, 200, 200, 100},  // 1 B
        {400, 200, 200, 100},  // 2 C
        {700, 200, 200, 100},  // 3 D
        {450, 400, 200, 100},  // 4 E
        {200, 700, 100, 60},   // 5 F
    };
    struct Case {
        int from;
        FocusDirection d;
        int expected;
    };
    const Case cases[] = {
        {2, FocusDirection::Up, 0},     {2, FocusDirection::Down, 4},  {2, FocusDirection::Left, 1},
        {2, FocusDirection::Right, 3},  {1, FocusDirection::Up, 0},    {3, FocusDirection::Down, 4},
        {1, FocusDirection::Left, -1},  {0, FocusDirection::Up, -1},   {4, FocusDirection::Down, 5},
        {0, FocusDirection::Down, 2},   {4, FocusDirection::Right, 3}, {4, FocusDirection::Up, 2},
        {1, FocusDirection::Down, 5},   {5, FocusDirection::Up, 1},    {5, FocusDirection::Right, 4},
        {3, FocusDirection::Right, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestInDirection(rects, rects[c.from], c.d), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.d);
    // A widget that left: the one after its place in reading order takes over.
    EXPECT_EQ(SuccessorOf(rects, {150, 200, 200, 100}), 2);
    EXPECT_EQ(SuccessorOf(rects, {600, 600, 10, 10}), 5);
    EXPECT_EQ(SuccessorOf(rects, {600, 900, 10, 10}), 0);  // after the last: the first
}

TEST(FocusRepeat, AHeldDirectionRepeatsAfterTheDelayAndNeverRunsAway) {
    NavigationRepeat repeat;
    std::array<bool, kNavigationCommandCount> held{};
    held[static_cast<int>(NavigationCommand::Down)] = true;
    held[static_cast<int>(NavigationCommand::Submit)] = true;
    int downs = 0, submits = 0;
    // Two seconds at 60 frames a second.
    for (int f = 0; f <= 120; ++f)
        for (NavigationCommand c : repeat.Update(held, f / 60.0)) {
            downs += c == NavigationCommand::Down;
            submits += c == NavigationCommand::Submit;
        }
    // One at once, then every 0.1 s from 0.4 s on: 0.4, 0.5, ... 2.0.
    EXPECT_EQ(downs, 1 + 17);
    EXPECT_EQ(submits, 1);  // a press never repeats
    // A five-second stall gives one step, not fifty.
    auto late = repeat.Update(held, 7.0);
    EXPECT_EQ(late.size(), 1u);
    EXPECT_EQ(repeat.Update(held, 7.05).size(), 0u);
}

// ---- Screens driven through the input service ------------------------------------------------

class UiFocus : public engine::test::SandboxTest {
protected:
    UiCanvas* canvas = nullptr;
    std::vector<std::string> clicks;
    SDL_JoystickID pad = 7;

    void SetUp() override {
        SandboxTest::SetUp();
        UiNavigation::Install();
        canvas = SceneManager::ActiveScene().CreateGameObject("Screen")->AddComponent<UiCanvas>();
    }
    // A 3 x 3 grid of buttons B00..B22 (row, column).
    void Grid(UiCanvas& on, float left = 200, float top = 200) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
                std::string name = "B" + std::to_string(r) + std::to_string(c);
#pragma GCC diagnostic pop
                auto* b = PlaceAt<Button>(on.root(), name, left + c * 400.0f, top + r * 250.0f, 300, 150);
                b->onClick = [this, name] { clicks.push_back(name); };
            }
    }
    std::string Focused() const {
        UiCanvas* c = UiCanvas::FocusCanvas();
        return UiCanvas::FocusShown() && c != nullptr ? NameOf(c->navigationFocus()) : "hidden";
    }

    static void Frame(int n = 1) { Runtime::StepFrames(n); }
    static void Key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        SdlInput::HandleSdlEvent(e);
    }
    static void TapKey(SDL_Scancode sc, bool shift = false) {
        if (shift) Key(SDL_SCANCODE_LSHIFT, true);
        Key(sc, true);
        Frame();
        Key(sc, false);
        if (shift) Key(SDL_SCANCODE_LSHIFT, false);
        Frame();
    }
    void PadButton(SDL_GameControllerButton b, bool down) const {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = b;
        SdlInput::HandleSdlEvent(e);
    }
    void TapPad(SDL_GameControllerButton b) const {
        PadButton(b, true);
        Frame();
        PadButton(b, false);
        Frame();
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = axis;
        e.caxis.value = value;
        SdlInput::HandleSdlEvent(e);
    }
    void FlickStick(SDL_GameControllerAxis axis, Sint16 value) const {
        Stick(axis, value);
        Frame();
        Stick(axis, 0);
        Frame();
    }
};

TEST_F(UiFocus, KeysAndPadButtonsBehindEachScreenButton) {
    struct Case {
        const char* what;
        std::vector<SDL_Scancode> keys;  // held together
        SDL_GameControllerButton padButton;
        std::vector<std::string> held;  // the Ui* buttons held in that frame
    };
    const auto none = SDL_CONTROLLER_BUTTON_INVALID;
    const Case cases[] = {
        {"Up", {SDL_SCANCODE_UP}, none, {"UiUp"}},
        {"Left", {SDL_SCANCODE_LEFT}, none, {"UiLeft"}},
        {"W moves the soldier only", {SDL_SCANCODE_W}, none, {}},
        {"Tab", {SDL_SCANCODE_TAB}, none, {"UiNext"}},
        {"Shift+Tab", {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_TAB}, none, {"UiPrevious"}},
        {"Alt+Tab belongs to the desktop", {SDL_SCANCODE_LALT, SDL_SCANCODE_TAB}, none, {}},
        {"Enter", {SDL_SCANCODE_RETURN}, none, {"UiSubmit"}},
        {"Alt+Enter is the fullscreen switch", {SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN}, none, {}},
        {"Space", {SDL_SCANCODE_SPACE}, none, {"UiPress"}},
        {"Escape", {SDL_SCANCODE_ESCAPE}, none, {"UiBack"}},
        {"Backspace deletes typed text, never goes back", {SDL_SCANCODE_BACKSPACE}, none, {}},
        {"d-pad right", {}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"UiRight"}},
        {"A", {}, SDL_CONTROLLER_BUTTON_A, {"UiSubmit"}},
        {"B", {}, SDL_CONTROLLER_BUTTON_B, {"UiBack"}},
    };
    const char* all[] = {"UiUp",       "UiDown",   "UiLeft",  "UiRight", "UiNext",
                         "UiPrevious", "UiSubmit", "UiPress", "UiBack"};
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.keys) Key(k, true);
        if (c.padButton != none) PadButton(c.padButton, true);
        Frame();
        std::vector<std::string> held;
        for (const char* n : all)
            if (Input::GetButton(n)) held.emplace_back(n);
        EXPECT_EQ(held, c.held) << c.what;
        for (SDL_Scancode k : c.keys) Key(k, false);
        if (c.padButton != none) PadButton(c.padButton, false);
        Frame();
    }
}

// How a player moves the focus, one step at a time.
enum class Move { Tab, ShiftTab, Up, Down, Left, Right };

TEST_F(UiFocus, KeyboardAndGamepadReachEveryButtonInReadingOrder) {
    Grid(*canvas);
    Frame();
    EXPECT_EQ(Focused(), "hidden");  // nothing shows before a key is used

    // Tab and Shift+Tab by keyboard; arrows by keyboard, d-pad and stick. The first key only
    // shows the focus, on the first button.
    struct Path {
        const char* device;
        std::vector<Move> moves;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> reading = {"B00", "B01", "B02", "B10", "B11", "B12", "B20", "B21", "B22", "B00"};
    const std::vector<Move> snake = {Move::Right, Move::Right, Move::Right, Move::Down, Move::Left, Move::Left,
                                     Move::Down,  Move::Right, Move::Right, Move::Up,   Move::Up};
    const std::vector<std::string> snakeAt = {"B00", "B01", "B02", "B12", "B11", "B10",
                                              "B20", "B21", "B22", "B12", "B02"};
    const Path paths[] = {
        {"keyboard", std::vector<Move>(10, Move::Tab), reading},
        {"keyboard", std::vector<Move>(4, Move::ShiftTab), {"B00", "B22", "B21", "B20"}},
        {"keyboard", snake, snakeAt},
        {"d-pad", snake, snakeAt},
        {"stick", snake, snakeAt},
    };
    for (const Path& p : paths) {
        UiCanvas::HideFocus();
        canvas->SetNavigationFocus(canvas->Find("B00"));
        std::vector<std::string> seen;
        for (Move m : p.moves) {
            std::string device = p.device;
            if (device == "keyboard") {
                switch (m) {
                    case Move::Tab:
                        TapKey(SDL_SCANCODE_TAB);
                        break;
                    case Move::ShiftTab:
                        TapKey(SDL_SCANCODE_TAB, true);
                        break;
                    case Move::Up:
                        TapKey(SDL_SCANCODE_UP);
                        break;
                    case Move::Down:
                        TapKey(SDL_SCANCODE_DOWN);
                        break;
                    case Move::Left:
                        TapKey(SDL_SCANCODE_LEFT);
                        break;
                    case Move::Right:
                        TapKey(SDL_SCANCODE_RIGHT);
                        break;
                }
            } else if (device == "d-pad") {
                const SDL_GameControllerButton b[] = {
                    SDL_CONTROLLER_BUTTON_INVALID,   SDL_CONTROLLER_BUTTON_INVALID,   SDL_CONTROLLER_BUTTON_DPAD_UP,
                    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
                TapPad(b[static_cast<int>(m)]);
            } else {
                bool horizontal = m == Move::Left || m == Move::Right;
                Sint16 v = (m == Move::Right || m == Move::Down) ? 30000 : -30000;  // pad y grows down
                FlickStick(horizontal ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY, v);
            }
            seen.push_back(Focused());
        }
        EXPECT_EQ(seen, p.expected) << p.device;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFocus, EnterSpaceAndAPressTheFocusedButtonOnceTheFocusShows) {
    Grid(*canvas);
    Frame();
    TapKey(SDL_SCANCODE_RETURN);  // the focus is hidden: the game's own Submit keeps the key
    EXPECT_TRUE(clicks.empty());
    TapKey(SDL_SCANCODE_DOWN);  // shows B00
    TapKey(SDL_SCANCODE_RETURN);
    TapKey(SDL_SCANCODE_RIGHT);
    TapKey(SDL_SCANCODE_SPACE);
    TapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    TapPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B00", "B01", "B11"}));

    // A pointer hides the highlight; the next key shows it where it was, without moving it.
    Input::PointerEvents().Press(Pointer::kMouseId, {1800, 1000});
    Frame();
    Input::PointerEvents().Release(Pointer::kMouseId, {1800, 1000});
    Frame();
    EXPECT_EQ(Focused(), "hidden");
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks.size(), 3u);
    TapKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focused(), "B11");

    // A tap moves the focus along: keys carry on from the button last pressed.
    UiCanvas::RoutePointerDown({850, 775});  // B21
    UiCanvas::RoutePointerUp({850, 775});
    EXPECT_EQ(Focused(), "hidden");
    TapKey(SDL_SCANCODE_UP);  // shows it on B21
    TapKey(SDL_SCANCODE_UP);
    EXPECT_EQ(Focused(), "B11");
    EXPECT_EQ(clicks.back(), "B21");
}

TEST_F(UiFocus, HiddenDisabledAndCoveredWidgetsAreSkippedAndAVanishedFocusMovesOn) {
    Grid(*canvas);
    canvas->Find("B01")->SetActive(false);
    canvas->Find("B02")->interactable = false;
    canvas->Find("B10")->alpha = 0;
    // A panel over B11 catches the pointer there, so the button cannot be reached either.
    PlaceAt<Panel>(canvas->root(), "Cover", 550, 400, 400, 300);
    // A hold control (press and release only, the HUD's fire button) is for fingers.
    PlaceAt<Button>(canvas->root(), "Fire", 1500, 900, 200, 100)->onPress = [] {};
    Frame();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        TapKey(SDL_SCANCODE_TAB);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B00", "B12", "B20", "B21", "B22", "B00"}));

    TapKey(SDL_SCANCODE_RIGHT);  // B00 -> B12, nothing nearer to its right
    EXPECT_EQ(Focused(), "B12");
    canvas->Find("B12")->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "B20");  // the next one in reading order
    canvas->Find("B20")->interactable = false;
    Frame();
    EXPECT_EQ(Focused(), "B21");
    auto gone = canvas->root().RemoveChild(canvas->Find("B21"));
    Frame();
    EXPECT_EQ(Focused(), "B22");
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B22"}));
}

TEST_F(UiFocus, ThePopupCanvasOnTopHoldsTheFocusAndGivesItBack) {
    Grid(*canvas);
    std::vector<std::string> backs;
    canvas->onBack = [&] { backs.push_back("screen"); };
    Frame();
    TapKey(SDL_SCANCODE_DOWN);
    TapKey(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(Focused(), "B01");

    GameObject& popupObject = *SceneManager::ActiveScene().CreateGameObject("Popup");
    auto* popup = popupObject.AddComponent<UiCanvas>();
    popup->sortingOrder = 10;
    // A dimmed full-screen blocker with two buttons.
    PlaceAt<Panel>(popup->root(), "Dim", 0, 0, 1920, 1080)->color = {0, 0, 0, 0.5f};
    for (const char* n : {"Yes", "No"}) {
        std::string name = n;
        auto* b = PlaceAt<Button>(popup->root(), name, name == "Yes" ? 600 : 1000, 500, 300, 120);
        b->onClick = [this, name] { clicks.push_back(name); };
    }
    popup->onBack = [&] {
        backs.push_back("popup");
        popupObject.SetActive(false);
    };
    Frame();
    EXPECT_EQ(UiCanvas::FocusCanvas(), popup);
    EXPECT_EQ(Focused(), "Yes");
    // The screen below is covered: Tab stays on the popup.
    TapKey(SDL_SCANCODE_TAB);
    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "Yes");
    TapKey(SDL_SCANCODE_RIGHT);
    TapPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"No"}));

    TapPad(SDL_CONTROLLER_BUTTON_B);  // closes the popup
    EXPECT_EQ(UiCanvas::FocusCanvas(), canvas);
    EXPECT_EQ(Focused(), "B01");
    TapKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(UiFocus, APopupOverTheRunningGameWaitsHiddenForANavigationKey) {
    // A menu used by keys, then the game: only finger controls on screen.
    auto* menu = PlaceAt<Button>(canvas->root(), "Play", 800, 500, 300, 100);
    menu->onClick = [this] { clicks.push_back("Play"); };
    auto* jump = PlaceAt<Button>(canvas->root(), "BtnJump", 1600, 800, 200, 200);
    jump->onPress = [] {};
    Frame();
    TapKey(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Focused(), "Play");
    menu->SetActive(false);
    Frame();
    // A popup shows up while the player is pressing jump (Space, A).
    auto* revive = PlaceAt<Button>(canvas->root(), "BtnRevive", 800, 500, 300, 100);
    revive->onClick = [this] { clicks.push_back("Revive"); };
    Frame();
    EXPECT_EQ(Focused(), "hidden");
    TapKey(SDL_SCANCODE_SPACE);
    TapPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(clicks.empty());
    TapPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "BtnRevive");
    TapPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Revive"}));
}

TEST_F(UiFocus, SlidersTakeLeftAndRightTogglesFlipAndTextFieldsTakeTyping) {
    auto* volume = PlaceAt<Slider>(canvas->root(), "Volume", 200, 100, 600, 60);
    volume->SetRange(0, 10);
    volume->SetValue(5);
    auto* music = PlaceAt<Toggle>(canvas->root(), "Music", 200, 300, 100, 100);
    auto* name = PlaceAt<TextInput>(canvas->root(), "Name", 200, 500, 600, 100);
    std::vector<std::string> submitted;
    name->onSubmit = [&](const std::string& t) { submitted.push_back(t); };
    Frame();

    TapKey(SDL_SCANCODE_DOWN);  // shows the focus on the slider
    ASSERT_EQ(Focused(), "Volume");
    TapKey(SDL_SCANCODE_RIGHT);
    TapKey(SDL_SCANCODE_RIGHT);
    TapPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_FLOAT_EQ(volume->value(), 6);
    TapKey(SDL_SCANCODE_RETURN);  // nothing to press on a slider
    EXPECT_FLOAT_EQ(volume->value(), 6);
    volume->SetWholeNumbers(true);
    volume->SetRange(0, 100);
    TapKey(SDL_SCANCODE_LEFT);  // whole numbers step by one
    EXPECT_FLOAT_EQ(volume->value(), 5);

    TapKey(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Focused(), "Music");
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(music->isOn());
    TapPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(music->isOn());

    UiCanvas::RouteTypeText("x");  // no field has the focus
    TapKey(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Focused(), "Name");
    EXPECT_TRUE(name->focused());  // landing on a field starts typing
    UiCanvas::RouteTypeText("Ann ");
    TapKey(SDL_SCANCODE_SPACE);  // typed as text by the system, never a press
    UiCanvas::RouteTypeText("Lee");
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ann Lee"}));
    TapKey(SDL_SCANCODE_ESCAPE);  // ends typing, no back
    EXPECT_FALSE(name->focused());
    UiCanvas::RouteTypeText("x");
    EXPECT_EQ(name->text(), "Ann Lee");
    TapPad(SDL_CONTROLLER_BUTTON_A);  // types again
    EXPECT_TRUE(name->focused());
    TapKey(SDL_SCANCODE_UP);  // moves on as usual and ends typing
    EXPECT_EQ(Focused(), "Music");
    EXPECT_FALSE(name->focused());
}

TEST_F(UiFocus, ArrowsStepThroughAListRowByRowAndScrollTheNextRowIntoView) {
    // Twenty rows, four and a half in view, each with a Play button; a Done button below.
    auto* list = PlaceAt<ScrollList>(canvas->root(), "Stages", 200, 100, 800, 450);
    list->cellSize = 100;
    list->SetFactory([this] {
        auto cell = std::make_unique<Widget>("Row");
        auto* play = cell->Add<Button>("Play");
        play->SetAnchors({1, 0.5f}, {1, 0.5f});
        play->pivot = {1, 0.5f};
        play->sizeDelta = {200, 80};
        play->onClick = [this, play] { clicks.push_back(play->parent()->name()); };
        return cell;
    });
    list->SetBinder([](Widget& cell, int i) { cell.SetName("Row" + std::to_string(i)); });
    list->SetDataCount(20);
    PlaceAt<Button>(canvas->root(), "Done", 200, 700, 300, 100)->onClick = [this] { clicks.push_back("Done"); };
    Frame();

    TapKey(SDL_SCANCODE_DOWN);  // shows Row0
    std::vector<int> rows;
    for (int i = 0; i < 19; ++i) {
        TapKey(SDL_SCANCODE_DOWN);
        rows.push_back(list->IndexOfCell(canvas->navigationFocus()));
        // The focused row is always wholly in view.
        Rect cell = canvas->navigationFocus()->parent()->WorldRect(), view = list->WorldRect();
        EXPECT_GE(cell.y, view.y - 0.01f) << i;
        EXPECT_LE(cell.y + cell.h, view.y + view.h + 0.01f) << i;
    }
    std::vector<int> expected(19);
    for (int i = 0; i < 19; ++i) expected[i] = i + 1;
    EXPECT_EQ(rows, expected);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->MaxScrollOffset());
    TapKey(SDL_SCANCODE_RETURN);
    TapKey(SDL_SCANCODE_DOWN);  // the last row: on to the button below
    EXPECT_EQ(Focused(), "Done");
    TapKey(SDL_SCANCODE_UP);  // back to the row in view above it
    EXPECT_EQ(list->IndexOfCell(canvas->navigationFocus()), 19);
    for (int i = 0; i < 5; ++i) TapKey(SDL_SCANCODE_UP);
    EXPECT_EQ(list->IndexOfCell(canvas->navigationFocus()), 14);
    EXPECT_EQ(list->VisibleRange().first, 14);
    TapKey(SDL_SCANCODE_SPACE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row19", "Row14"}));
}

TEST_F(UiFocus, ARecordedRunOfKeysReplaysToTheSameClicks) {
    Grid(*canvas);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rushfire_focus_" + std::to_string(::getpid()) + ".txt")).string();
    ASSERT_TRUE(Input::StartRecording(path, 1));
    // Keys, pad and stick from SDL and scripted taps, as a player and a script would mix them.
    TapKey(SDL_SCANCODE_TAB);
    TapKey(SDL_SCANCODE_TAB);
    TapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    TapKey(SDL_SCANCODE_RETURN);
    FlickStick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Input::Scripted().Tap("UiDown");
    Frame(2);
    Input::Scripted().Tap("UiPress");
    Frame(2);
    Input::StopRecording();
    const std::vector<std::string> live = clicks;
    ASSERT_EQ(live, (std::vector<std::string>{"B11", "B22"}));

    clicks.clear();
    UiCanvas::HideFocus();
    canvas->SetNavigationFocus(canvas->Find("B00"));
    ReplayHeader h = Input::StartReplay(path);
    ASSERT_TRUE(h.ok) << h.error;
    Frame(h.frames + 1);
    EXPECT_EQ(clicks, live);
    std::filesystem::remove(path);
}

TEST_F(UiFocus, AHeldStickWalksARowSteadily) {
    for (int i = 0; i < 12; ++i) {
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        std::string n = "C" + std::to_string(i);
#pragma GCC diagnostic pop
        PlaceAt<Button>(canvas->root(), n, 20 + i * 150.0f, 400, 120, 120)->onClick = [] {};
    }
    Frame();
    TapKey(SDL_SCANCODE_RIGHT);  // shows C0
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000);
    Frame(30);  // half a second: one step at once, one after 0.4 s
    EXPECT_EQ(Focused(), "C2");
    Frame(30);  // 0.5 s more: five more
    EXPECT_EQ(Focused(), "C7");
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 9000);  // within the dead zone's reach: stops
    Frame(30);
    EXPECT_EQ(Focused(), "C7");
}

TEST_F(UiFocus, TheHighlightIsDrawnAroundTheFocusedWidgetOnlyWhileShown) {
    Grid(*canvas);
    Frame();
    test::RecordingRenderer r;
    auto outlines = [&] {
        r.calls.clear();
        canvas->DrawTo(r);
        std::vector<Rect> out;
        for (const auto& c : r.calls)
            if (c.kind == test::DrawCall::Outline) out.push_back(c.rect);
        return out;
    };
    EXPECT_TRUE(outlines().empty());
    TapKey(SDL_SCANCODE_TAB);
    TapKey(SDL_SCANCODE_TAB);  // B01 at (600, 200) 300 x 150
    std::vector<Rect> drawn = outlines();
    ASSERT_EQ(drawn.size(), 2u);
    for (const Rect& o : drawn) {
        EXPECT_LT(o.x, 600);
        EXPECT_LT(o.y, 200);
        EXPECT_GT(o.x + o.w, 900);
        EXPECT_GT(o.y + o.h, 350);
        EXPECT_LT(o.w, 330);  // close around it
    }
    auto* b01 = canvas->Find<Button>("B01");
    EXPECT_EQ(b01->State(), SelectState::Highlighted);
    Input::PointerEvents().Move(Pointer::kMouseId, {10, 10});
    Frame();
    EXPECT_TRUE(outlines().empty());
    EXPECT_EQ(b01->State(), SelectState::Normal);
}

}  // namespace
}  // namespace engine::ui
