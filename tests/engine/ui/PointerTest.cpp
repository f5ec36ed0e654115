// Hit testing, pointer routing, button states and scripted clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/EngineSandbox.h"

namespace engine::ui {
namespace {

using test::DrawCall;
using test::RecordingRenderer;

Widget* Place(Widget* w, float x, float y, float width, float height) {
    w->SetAnchors({0, 0}, {0, 0});
    w->pivot = {0, 0};
    w->anchoredPosition = {x, y};
    w->sizeDelta = {width, height};
    return w;
}

// A button that writes its events into a shared log.
Button* LoggedButton(Widget* parent, const std::string& name, std::vector<std::string>& log) {
    auto* b = parent->Add<Button>(name);
    b->onPress = [&log, name] { log.push_back(name + " press"); };
    b->onRelease = [&log, name] { log.push_back(name + " release"); };
    b->onClick = [&log, name] { log.push_back(name + " click"); };
    return b;
}

class UiPointer : public ::testing::Test {
protected:
    UiCanvas canvas;
    std::vector<std::string> log;
    Button* back = nullptr;
    Button* front = nullptr;

    void SetUp() override {
        // Two overlapping buttons; `front` is later in the tree, so it is on top.
        back = LoggedButton(&canvas.root(), "Back", log);
        Place(back, 100, 100, 300, 200);
        front = LoggedButton(&canvas.root(), "Front", log);
        Place(front, 300, 150, 300, 200);
    }
    void Tap(Vector2 p) {
        canvas.PointerDown(p);
        canvas.PointerUp(p);
    }
};

TEST_F(UiPointer, TopmostWidgetWinsAndOnlyWhatCatchesThePointerCounts) {
    Tap({350, 200});  // overlap
    Tap({150, 150});  // back only
    EXPECT_EQ(log, (std::vector<std::string>{"Front press", "Front release", "Front click", "Back press",
                                             "Back release", "Back click"}));
    log.clear();
    EXPECT_FALSE(canvas.PointerDown({1000, 900}));  // nothing there: the game may use the touch
    canvas.PointerUp({1000, 900});
    EXPECT_TRUE(log.empty());
}

// The ways a widget on top can be made to let the pointer through, or not.
TEST_F(UiPointer, OverlaysBlockOrPassAsConfigured) {
    struct Case {
        const char* what;
        void (*setup)(Button& front);
        const char* expectedClick;  // who gets the tap on the overlap, or "" for nobody
    };
    const Case cases[] = {
        {"non-interactable still blocks", [](Button& b) { b.interactable = false; }, ""},
        {"not blocking raycasts passes", [](Button& b) { b.blocksRaycasts = false; }, "Back click"},
        {"inactive is ignored", [](Button& b) { b.SetActive(false); }, "Back click"},
        {"not a raycast target passes", [](Button& b) { b.raycastTarget = false; }, "Back click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        front->interactable = true, front->blocksRaycasts = true, front->raycastTarget = true;
        front->SetActive(true);
        c.setup(*front);
        log.clear();
        Tap({350, 200});
        std::vector<std::string> clicks;
        for (auto& l : log)
            if (l.ends_with("click")) clicks.push_back(l);
        EXPECT_EQ(clicks, std::string(c.expectedClick).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.expectedClick});
    }
}

TEST_F(UiPointer, GroupFlagsOfAPanelApplyToEverythingInIt) {
    auto* popup = canvas.root().Add<Panel>("Popup");
    popup->Stretch();
    auto* ok = LoggedButton(popup, "Ok", log);
    Place(ok, 800, 500, 200, 100);

    Tap({150, 150});  // the popup's backdrop covers the screen
    EXPECT_TRUE(log.empty());
    popup->interactable = false;  // a greyed popup: its buttons are dead, it still blocks
    Tap({850, 550});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ok->State(), SelectState::Disabled);
    popup->blocksRaycasts = false;  // see-through: taps reach the screen below
    Tap({850, 550});
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Back press", "Back release", "Back click"}));
}

TEST_F(UiPointer, PressHoldReleaseAndSlideOff) {
    canvas.PointerDown({150, 150});
    EXPECT_TRUE(back->IsPressed());
    canvas.PointerMove({160, 160});  // small moves keep the press
    EXPECT_EQ(log, (std::vector<std::string>{"Back press"}));
    canvas.PointerUp({160, 160});
    EXPECT_EQ(log.back(), "Back click");

    // Sliding off before letting go releases without a click.
    log.clear();
    canvas.PointerDown({150, 150});
    canvas.PointerMove({1500, 900});
    EXPECT_EQ(back->State(), SelectState::Normal);  // pressed look only while over it
    canvas.PointerUp({1500, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"Back press", "Back release"}));

    // Pressing one and releasing over another clicks neither.
    log.clear();
    canvas.PointerDown({150, 150});
    canvas.PointerUp({550, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Back press", "Back release"}));
}

// A fire button held by one finger while another taps elsewhere; the HUD then hides it.
TEST_F(UiPointer, HeldButtonsAreReleasedWhenHiddenOrDisabled) {
    canvas.PointerDown({150, 150}, 1);
    Tap({550, 300});
    EXPECT_TRUE(back->IsPressed());
    back->SetActive(false);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Back press", "Front press", "Front release", "Front click", "Back release"}));
    canvas.PointerUp({150, 150}, 1);
    EXPECT_EQ(log.size(), 5u);  // no second release

    // Disabled while held: the release still comes, the click does not.
    back->SetActive(true);
    log.clear();
    canvas.PointerDown({150, 150});
    back->interactable = false;
    canvas.PointerUp({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Back press", "Back release"}));
}

TEST_F(UiPointer, ButtonColourFollowsItsState) {
    back->color = {1, 0.5f, 1, 1};
    back->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    back->highlightedColor = {1, 1, 0, 1};
    back->disabledColor = {1, 1, 1, 0.25f};
    front->SetActive(false);
    auto drawn = [&] {
        RecordingRenderer r;
        canvas.DrawTo(r);
        return r.Of(DrawCall::Fill).at(0).color;
    };
    EXPECT_EQ(drawn(), (Color{1, 0.5f, 1, 1}));
    canvas.PointerMove({150, 150});  // mouse over
    EXPECT_EQ(drawn(), (Color{1, 0.5f, 0, 1}));
    canvas.PointerDown({150, 150});
    EXPECT_EQ(drawn(), (Color{0.5f, 0.25f, 0.5f, 1}));
    canvas.PointerUp({150, 150});
    canvas.PointerMove({1500, 900});
    back->interactable = false;
    EXPECT_EQ(drawn(), (Color{1, 0.5f, 1, 0.25f}));
}

TEST_F(UiPointer, SpriteSwapPerState) {
    back->SetSprite("Sprites/UI/btn_normal");
    back->pressedSprite = "Sprites/UI/btn_pressed";
    back->disabledSprite = "Sprites/UI/btn_disabled";
    front->SetActive(false);
    auto sprite = [&] {
        RecordingRenderer r;
        canvas.DrawTo(r);
        return r.Of(DrawCall::Texture).at(0).text;
    };
    EXPECT_EQ(sprite(), "Sprites/UI/btn_normal");
    canvas.PointerDown({150, 150});
    EXPECT_EQ(sprite(), "Sprites/UI/btn_pressed");
    canvas.PointerUp({150, 150});
    back->interactable = false;
    EXPECT_EQ(sprite(), "Sprites/UI/btn_disabled");
}

TEST_F(UiPointer, ScriptedClicksHonourWhatAFingerWould) {
    auto* panel = canvas.root().Add<Widget>("BoosterPanel");
    panel->Stretch();
    auto* start = LoggedButton(panel, "ButtonStart", log);
    Place(start, 1000, 800, 200, 100);

    EXPECT_TRUE(canvas.Click("BoosterPanel/ButtonStart"));
    EXPECT_EQ(log, (std::vector<std::string>{"ButtonStart press", "ButtonStart release", "ButtonStart click"}));
    log.clear();

    // Holding from a script, as the HUD's fire button is held.
    EXPECT_TRUE(canvas.Press("BoosterPanel/ButtonStart"));
    EXPECT_FALSE(canvas.Press("BoosterPanel/ButtonStart"));  // already held
    EXPECT_TRUE(start->IsPressed());
    EXPECT_TRUE(canvas.Release("BoosterPanel/ButtonStart"));
    EXPECT_FALSE(canvas.Release("BoosterPanel/ButtonStart"));
    EXPECT_EQ(log, (std::vector<std::string>{"ButtonStart press", "ButtonStart release", "ButtonStart click"}));
    log.clear();

    LogCapture capture;
    EXPECT_FALSE(canvas.Click("BoosterPanel/Missing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "BoosterPanel/Missing"));
    start->interactable = false;
    EXPECT_FALSE(canvas.Click("BoosterPanel/ButtonStart"));
    start->interactable = true;
    panel->SetActive(false);
    EXPECT_FALSE(canvas.Click("BoosterPanel/ButtonStart"));
    panel->SetActive(true);
    // A popup over it takes the finger, so the script does not click through it either.
    Place(canvas.root().Add<Panel>("Popup"), 0, 0, 1920, 1080);
    EXPECT_FALSE(canvas.Click("BoosterPanel/ButtonStart"));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiPointer, AClickMayRemoveItsOwnScreen) {
    auto* screen = canvas.root().Add<Widget>("Dialog");
    screen->Stretch();
    auto* close = screen->Add<Button>("Close");
    Place(close, 800, 400, 200, 100);
    int released = 0;
    close->onRelease = [&] { ++released; };
    close->onClick = [&] { canvas.RemoveScreen(canvas.Find("Dialog")); };
    EXPECT_TRUE(canvas.Click("Dialog/Close"));
    EXPECT_EQ(canvas.Find("Dialog"), nullptr);
    EXPECT_EQ(released, 1);
}

// Pressing a button inside a list and dragging scrolls the list and cancels the button.
TEST_F(UiPointer, DraggingOffAButtonInAListScrollsInstead) {
    front->SetActive(false);
    back->SetActive(false);
    auto* list = canvas.root().Add<ScrollList>("List");
    Place(list, 0, 0, 400, 500);
    list->cellSize = 100;
    list->SetFactory([&] {
        auto cell = std::make_unique<Button>("Cell");
        cell->onRelease = [&] { log.push_back("release"); };
        cell->onClick = [&] { log.push_back("click"); };
        return cell;
    });
    list->SetDataCount(50);
    canvas.PointerDown({200, 250});
    canvas.PointerMove({200, 245});
    EXPECT_TRUE(log.empty());
    canvas.PointerMove({200, 150});
    canvas.PointerUp({200, 150});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"release"}));
}

// Several canvases: the higher sorting order is offered the pointer first; a canvas that
// does not catch it lets it fall to the next.
class UiCanvasStack : public engine::test::SandboxTest {};

TEST_F(UiCanvasStack, PointersGoToTheTopmostCanvasThatCatchesThem) {
    Scene& scene = SceneManager::ActiveScene();
    GameObject& hudObject = *scene.CreateGameObject("Hud");
    GameObject& popupObject = *scene.CreateGameObject("Popups");
    auto* hud = hudObject.AddComponent<UiCanvas>();
    auto* popups = popupObject.AddComponent<UiCanvas>();
    EXPECT_EQ(DrawRegistry::All().size(), 2u);
    popups->sortingOrder = 10;
    std::vector<std::string> log;
    Place(LoggedButton(&hud->root(), "Jump", log), 0, 0, 400, 400);
    Place(LoggedButton(&popups->root(), "Ok", log), 200, 200, 400, 400);

    UiCanvas::RoutePointerDown({300, 300}, 3);
    UiCanvas::RoutePointerUp({300, 300}, 3);
    UiCanvas::RoutePointerDown({100, 100});
    UiCanvas::RoutePointerUp({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"Ok press", "Ok release", "Ok click", "Jump press", "Jump release",
                                             "Jump click"}));
    EXPECT_FALSE(UiCanvas::RoutePointerDown({1800, 1000}));

    // A canvas switched off lets go of what it held.
    log.clear();
    UiCanvas::RoutePointerDown({100, 100});
    popupObject.SetActive(false);
    hud->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Jump press", "Jump release"}));
    EXPECT_FALSE(UiCanvas::RoutePointerUp({100, 100}));
    EXPECT_TRUE(DrawRegistry::All().empty());
}

}  // namespace
}  // namespace engine::ui
