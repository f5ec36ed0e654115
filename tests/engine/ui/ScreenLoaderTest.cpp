// Screens from JSON files: a whole screen built and used, and faults named by file and path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

// Gives each test its own asset root in the temp directory, so the loader reads real files without
// touching the game's assets. The test name in the path keeps tests of this fixture apart when
// they run at the same time.
class UiScreenFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rushfire_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the root and its UI folder in one go; Write needs the folder, since an ofstream
        // does not make directories.
        fs::create_directories(dir / "UI");
        Resources::SetRoot(dir);
    }
    // The root is set through a static call and so outlives the fixture. It goes back to
    // RUSHFIRE_ASSETS, or to "assets" when the variable is unset, because later tests in the
    // process would otherwise look in a deleted folder. The null check matters: a path cannot be
    // built from a null pointer.
    void TearDown() override {
        fs::remove_all(dir);
        Resources::SetRoot(fs::path(std::getenv("RUSHFIRE_ASSETS") ? std::getenv("RUSHFIRE_ASSETS") : "assets"));
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it. An existing file of that name is overwritten. Callers then load it as "UI/"
    // plus the name, without the extension.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "UI" / (name + ".json")) << text;
    }
};

// The numbers here feed the expectations in the test below, so a changed size, position, name or
// colour has to be changed there too.
const char* kBoosterScreen = R"({
  "kind": "Panel", "name": "BoosterPanel", "anchor": "stretch", "color": "#10203080",
  "children": [
    {"kind": "Text", "name": "Title", "anchor": "top", "pivot": [0.5, 0], "position": [0, 40],
     "size": [800, 80], "text": "SELECT BOOSTERS", "fontSize": 48, "align": "center", "outlineColor": [0, 0, 0, 1]},
    {"kind": "Button", "name": "ButtonStart", "anchor": "bottom-right", "pivot": [1, 1], "position": [-40, -40],
     "size": [300, 120], "sprite": "Sprites/UI/btn_green", "pressedSprite": "Sprites/UI/btn_green_down",
     "children": [{"kind": "Text", "name": "Label", "anchor": "stretch", "text": "START", "align": "center"}]},
    {"kind": "Image", "name": "Cooldown", "fillMethod": "radial360", "fillAmount": 0.3, "color": [0, 0, 0, 0.5]},
    {"kind": "Slider", "name": "Music", "minValue": 0, "maxValue": 1, "value": 0.8, "position": [0, 200]},
    {"kind": "Toggle", "name": "Normal", "group": "difficulty", "isOn": true, "position": [-200, 300], "size": [150, 80]},
    {"kind": "Toggle", "name": "Hard", "group": "difficulty", "position": [0, 300], "size": [150, 80]},
    {"kind": "TextInput", "name": "Email", "contentType": "email", "maxLength": 40, "placeholder": "E-mail",
     "position": [0, -300]},
    {"kind": "ScrollList", "name": "Quests", "anchor": "stretch-left", "pivot": [0, 0.5], "size": [500, -200],
     "cellSize": 120, "spacing": 10, "padding": [10, 10, 10, 10],
     "cell": {"kind": "Panel", "name": "Row", "color": "#334455",
              "children": [{"kind": "Text", "name": "Name", "anchor": "stretch"}]}}
  ]
})";

TEST_F(UiScreenFiles, AScreenFileBuildsAWorkingScreen) {
    Write("Booster", kBoosterScreen);
    // Has to exist before the load to catch what the load logs. An empty capture shows that every
    // field in the file was accepted without a warning.
    LogCapture capture;
    UiCanvas canvas;
    Widget* screen = canvas.LoadScreen("UI/Booster");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(capture.Entries().empty());

    // Paths start with the screen's own name, so finding it by that name must give the same widget
    // that LoadScreen returned.
    auto* panel = canvas.Find<Panel>("BoosterPanel");
    ASSERT_EQ(panel, screen);
    // The fourth hex pair is alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(panel->color.a, 128 / 255.0, 1e-6);
    Rect start = canvas.Find("BoosterPanel/ButtonStart")->WorldRect();
    // With anchor and pivot both at the bottom right, the position moves the button's bottom right
    // corner to (1880, 1040). Taking off its 300 by 120 size puts the top left corner at (1580,
    // 920).
    EXPECT_FLOAT_EQ(start.x, 1920 - 40 - 300);
    EXPECT_FLOAT_EQ(start.y, 1080 - 40 - 120);
    EXPECT_EQ(canvas.Find<Text>("BoosterPanel/Title")->fontSize, 48);
    EXPECT_EQ(canvas.Find<Text>("BoosterPanel/Title")->outlineWidth, 2);  // a colour alone turns it on
    EXPECT_EQ(canvas.Find<Image>("BoosterPanel/Cooldown")->fillMethod, FillMethod::Radial360);
    // The file names no fill origin, so this checks the value a radial image has without one.
    EXPECT_EQ(canvas.Find<Image>("BoosterPanel/Cooldown")->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(canvas.Find<Slider>("BoosterPanel/Music")->value(), 0.8f);
    EXPECT_EQ(canvas.Find<TextInput>("BoosterPanel/Email")->contentType(), ContentType::Email);

    int clicks = 0;
    canvas.Find<Button>("BoosterPanel/ButtonStart")->onClick = [&] { ++clicks; };
    EXPECT_TRUE(canvas.Click("BoosterPanel/ButtonStart"));
    EXPECT_EQ(clicks, 1);
    // Both toggles are in the group "difficulty" and Normal starts on, so turning Hard on must
    // turn Normal off.
    EXPECT_TRUE(canvas.Click("BoosterPanel/Hard"));
    EXPECT_FALSE(canvas.Find<Toggle>("BoosterPanel/Normal")->isOn());

    // The list makes its cells from the template in the file.
    auto* quests = canvas.Find<ScrollList>("BoosterPanel/Quests");
    // Set before the data count, so that the binder is there when the rows first need filling. It
    // finds "Name" inside each cell, which ties it to the template's child of that name.
    quests->SetBinder([](Widget& cell, int i) { cell.Find<Text>("Name")->SetText("quest " + std::to_string(i)); });
    quests->SetDataCount(500);
    // The list is 1080 - 200 = 880 px high and its rows start at 10 px padding. Row 6 starts at 10
    // + 6 * 130 = 790 and is in view; row 7 would start at 920, so rows 0 to 6 need seven cells.
    EXPECT_EQ(quests->CellsCreated(), 7);  // 880 px of 130 px rows
    EXPECT_EQ(quests->CellAt(3)->Find<Text>("Name")->text(), "quest 3");
    EXPECT_EQ(quests->CellAt(3)->Kind(), "Panel");
}

// Runs each broken text through both entry points: Check must report the fault, and Load must log
// the same fault and return null instead of a partly built screen.
TEST_F(UiScreenFiles, FaultsNameTheFileAndThePath) {
    struct Case {
        std::string text;
        const char* expected;  // part of the first error
    };
    // Paths count children from 0, so /children/1/size is the second child's size. The truncated
    // text expects only the file name. 1e39 is a valid JSON number but exceeds the largest float,
    // about 3.4e38. The last text is balanced at 301 levels, so its depth is at fault and not its
    // brackets.
    const Case cases[] = {
        {R"({"kind": "Panel", "children": [{"kind": "Text"}, {"kind": "Image", "size": "big"}]})",
         "UI/Bad.json: /children/1/size: expected [x, y]"},
        {R"({"kind": "Panel", "children": [{"kind": "Buton"}]})",
         "UI/Bad.json: /children/0/kind: unknown widget kind \"Buton\""},
        {R"({"name": "NoKind"})", "UI/Bad.json: /kind: missing widget kind"},
        {R"({"kind": ""})", "UI/Bad.json: /kind: empty widget kind"},
        {R"({"kind": "Panel", "children": [{"kind": ""}]})", "UI/Bad.json: /children/0/kind: empty widget kind"},
        {R"({"kind": 3})", "UI/Bad.json: /kind: expected a text"},
        {R"({"kind": "Panel", "children": {"kind": "Text"}})", "UI/Bad.json: /children: expected a list of widgets"},
        {R"({"kind": "Panel", "color": "#12345"})", "UI/Bad.json: /color: expected a colour"},
        {R"({"kind": "Image", "fillMethod": "spiral"})", "UI/Bad.json: /fillMethod: expected one of"},
        {R"({"kind": "Text", "anchor": "middle-ish"})", "UI/Bad.json: /anchor: unknown anchor preset"},
        {R"({"kind": "Panel", "cell": {"kind": "Text"}})", "UI/Bad.json: /cell: only a ScrollList"},
        {R"({"kind": "ScrollList", "cell": {"kind": "Text", "fontSize": "large"}})",
         "UI/Bad.json: /cell/fontSize: expected a number"},
        {R"({"kind": "Panel", "children": [7]})", "UI/Bad.json: /children/0: expected a widget object"},
        {R"({"kind": "Panel", "children": [)", "UI/Bad.json"},
        {R"({"kind": "Panel", "color": {}})", "UI/Bad.json: /color: expected a colour"},
        {R"({"kind": "Panel", "color": {"red": 1}})", "UI/Bad.json: /color: expected a colour"},
        {R"({"kind": "Panel", "color": [1.5, 0, 0]})", "UI/Bad.json: /color: expected a colour"},
        {R"({"kind": "Text", "fontSize": 1e39})", "UI/Bad.json: /fontSize: number 1e+39 is out of range"},
        {R"({"kind": "Panel", "size": [1e39, 1]})", "UI/Bad.json: /size: expected [x, y]"},
        {R"({"kind": "ScrollList", "spacing": -4})", "UI/Bad.json: /spacing: must not be below 0"},
        {"[" + std::string(300, '[') + std::string(301, ']'), "UI/Bad.json: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Bad", c.text);
        // Every case rewrites the same Bad.json; without this, a cached copy of the previous case
        // could be checked instead.
        Resources::ClearCache();
        LoadReport report = ScreenLoader::Check("UI/Bad");
        // Stops the test here, because the next line indexes the first error.
        ASSERT_FALSE(report.errors.empty());
        EXPECT_NE(report.errors[0].find(c.expected), std::string::npos) << report.errors[0];
        // Created anew for each case and after Check, so only a message logged by this Load can
        // satisfy the expectation.
        LogCapture capture;
        EXPECT_EQ(ScreenLoader::Load("UI/Bad"), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.expected));
    }
    LogCapture capture;
    EXPECT_EQ(ScreenLoader::Load("UI/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "UI/Missing"));
}

TEST_F(UiScreenFiles, UnknownFieldsAndTwinNamesAreWarnedButBuilt) {
    Write("Typo", R"({"kind": "Panel", "children": [
        {"kind": "Button", "name": "Ok", "sizee": [1, 2]}, {"kind": "Button", "name": "Ok"}]})");
    // Warnings alone leave the report ok: a misspelt field or a repeated name does not stop the
    // screen from being built.
    LoadReport report = ScreenLoader::Check("UI/Typo");
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_NE(report.warnings[0].find("UI/Typo.json: /children/0/sizee: unknown field"), std::string::npos);
    // The later twin is the one named: child 0 takes "Ok" first, so the warning points at child 1.
    EXPECT_NE(report.warnings[1].find("/children/1: a sibling is already named \"Ok\""), std::string::npos);
}

TEST_F(UiScreenFiles, GameKindsCanBeRegistered) {
    struct Joystick : Image {
        std::string_view Kind() const override { return "Joystick"; }
    };
    // Must come before the text is parsed, as an unregistered kind is an error. The factory only
    // makes the empty widget; the loader then fills in the fields.
    ScreenLoader::RegisterKind("Joystick", [] { return std::make_unique<Joystick>(); });
    auto w = ScreenLoader::FromText(R"({"kind": "Joystick", "sprite": "Sprites/UI/stick"})", "inline");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Kind(), "Joystick");
    // The sprite arrives although Joystick declares no fields, which shows that a registered kind
    // gets the fields of the Image it derives from.
    EXPECT_EQ(static_cast<Image*>(w.get())->sprite(), "Sprites/UI/stick");
}

}  // namespace
}  // namespace engine::ui
