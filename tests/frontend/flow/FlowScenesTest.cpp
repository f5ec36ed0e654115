// A cold start: loginscreen, Root, the Login title (the data loaded once, the name and version
// up while it loads), then the menu through the loading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/FlowScenes.h"
#include "frontend/flow/Popup.h"
#include "frontend/flow/SceneFading.h"
#include "frontend/flow/ScenePopUp.h"

namespace game::test {
namespace {

// Runs the start-up scenes on the stepped frame clock, with a data loader supplied by the test in
// place of the real one. Set-up registers the flow scenes and a bare menu scene, then records the
// name of each scene as it loads. The tests step frames between checks, because the scene changes,
// the data load and the loading screen advance with the frames. The startup state is static, so it
// is reset on both sides of a test.
class FlowScenesTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        FlowStartup::Reset();
        RegisterFlowScenes();
        engine::SceneManager::RegisterScene(StaticValue::SCENE_MENU, [](engine::Scene&) {});
        // Added after the base set-up has loaded "FlowFrom", so the list starts with the first
        // scene the test itself loads.
        engine::SceneManager::AddSceneLoadedListener([this](engine::Scene& s) { scenes.push_back(s.name()); });
    }
    void TearDown() override {
        FlowStartup::Reset();
        FlowTest::TearDown();
    }
    // Gives "<missing>" when the Login object, its canvas or the text is absent, so a failed check
    // prints a readable mismatch instead of crashing on a null pointer.
    static std::string TitleText(const std::string& name) {
        auto* login = engine::SceneManager::ActiveScene().FindObjectOfType<Login>(true);
        auto* canvas = login != nullptr ? login->GetComponent<engine::ui::UiCanvas>() : nullptr;
        auto* t = canvas != nullptr ? canvas->Find<engine::ui::Text>("Title/" + name) : nullptr;
        return t != nullptr ? t->text() : "<missing>";
    }

    std::vector<std::string> scenes;
};

TEST_F(FlowScenesTest, AColdStartShowsTheTitleWhileTheDataLoadsThenReachesTheMenu) {
    int loads = 0;
    std::string titleDuringLoad;
    FlowStartup::SetDataLoader([&] {
        ++loads;
        // Sampled from inside the loader: the name must already be on the canvas when loading
        // begins, which a check after the load could not prove.
        titleDuringLoad = TitleText("Name");
        return true;
    });
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_LOGIN_SCREEN);
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_EQ(TitleText("Name"), "RUSHFIRE");
    EXPECT_EQ(TitleText("Version"), "v1");
    // These two further frames run the loader, play the sound and bring up the loading screen that
    // leads to the menu.
    Frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(titleDuringLoad, "RUSHFIRE");
    EXPECT_EQ(audio().PlayCount("sfx_explosive"), 1);
    EXPECT_TRUE(Popup::Instance()->loading()->IsShown());
    EXPECT_EQ(Loading::nextScene, "Menu");
    // Just over the loading screen's 3-second minimum, so the held scene has been activated.
    Seconds(3.2);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(scenes, (std::vector<std::string>{"loginscreen", "Root", "Login", "Menu"}));
    // The fader and the banner came up in Root and live on.
    EXPECT_TRUE(engine::SceneManager::IsPersistent(SceneFading::Instance()->gameObject()));
    EXPECT_TRUE(engine::SceneManager::IsPersistent(ScenePopUp::Instance()->gameObject()));

    // Back to the title from the menu: the data is not loaded a second time.
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_LOGIN);
    Frames(3);
    EXPECT_EQ(loads, 1);
}

TEST_F(FlowScenesTest, AFailedLoadIsLoggedAndTheGameGoesOnToTheMenu) {
    engine::LogCapture log;
    FlowStartup::SetDataLoader([] { return false; });
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_LOGIN);
    // Covers the title's few frames plus the 3-second minimum of the loading screen.
    Seconds(3.5);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not fully load"));
}

TEST_F(FlowScenesTest, TheStatusBannerWrapsItsMessagesAndGoesAgain) {
    ScenePopUp* banner = ScenePopUp::Instance();
    banner->ShowErrorMessage("Login failed");
    EXPECT_EQ(banner->messageText(), "<color=red>Login failed</color>");
    EXPECT_TRUE(banner->IsShown());
    banner->ShowSuccesMessage("Saved");
    EXPECT_EQ(banner->messageText(), "<color=white>Saved</color>");
    // The margin of 0.1 s puts the check clearly past the hiding time despite the rounding to
    // whole frames.
    Seconds(ScenePopUp::kShownSeconds + 0.1);
    EXPECT_FALSE(banner->IsShown());
}

}  // namespace
}  // namespace game::test
