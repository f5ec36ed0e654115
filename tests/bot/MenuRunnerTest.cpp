// The menu run ends as "stuck" when a screen does not come: it names the screen it waited for
// and the one that stayed, within its bound of frames, instead of running to the frame limit.
#include <gtest/gtest.h>

#include "bot/MenuRunner.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"

namespace game {
namespace {

class MenuRunnerTest : public test::GameSandboxTest {};

TEST_F(MenuRunnerTest, AScreenThatDoesNotComeEndsTheRunAsStuckNamingIt) {
    struct Case {
        const char* firstScene;  // a scene that never leaves
        const char* waitingOn;
        const char* screen;
        const char* screens;
    };
    const Case cases[] = {
        // The title that never opens the menu.
        {StaticValue::SCENE_LOGIN, "Menu", "Login", "[\"Login\"]"},
        // A scene before the title that shows nothing and never moves on.
        {StaticValue::SCENE_LOGIN_SCREEN, "Login", "none", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstScene);
        engine::SceneManager::RegisterScene(c.firstScene, [](engine::Scene&) {});
        MenuRunSettings s;
        s.frames = 100000;
        const MenuRunResult r = MenuRunner::Run(s, c.firstScene);
        const std::string line = r.ToJsonLine();
        EXPECT_EQ(r.result, "stuck") << line;
        EXPECT_NE(line.find(std::string("\"result\":\"stuck\",\"waitingOn\":\"") + c.waitingOn + "\",\"screen\":\"" +
                            c.screen + "\""),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(std::string("\"screens\":") + c.screens), std::string::npos) << line;
        EXPECT_GT(r.frames, MenuRunner::kScreenFrames);
        EXPECT_LT(r.frames, MenuRunner::kScreenFrames + 10);
        test::GameSandbox::Close();
        test::GameSandbox::Open();
    }
}

}  // namespace
}  // namespace game
