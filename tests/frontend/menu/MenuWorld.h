/*
 * Loads the Menu scene for a test, drives it frame by frame and keeps the calls it makes on its
 * host for the test to check. A test first sets the records and the static HudNavigation values,
 * then calls OpenMenu, which builds the scene and sets the menu pointer that the widget lookups
 * and clicks go through. What the menu asks for lands in the host's lists and counters, and a
 * dialog's callbacks run only when the test answers it.
 */
#pragma once
// The Menu scene on a fresh profile: the menu as a run's end screens open it, with a host that
// records what the menu asks of the front end (dialogs are answered by the test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "fixtures/sandbox/RunSteps.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/menu/MenuHost.h"
#include "gameplay/hud/HudNavigation.h"
#include "profile/records/ProfileWorld.h"

namespace game::test {

class RecordingHost : public MenuHost {
public:
    // For a notice, yesNo is false, yes holds the OK callback and no is empty.
    struct Dialog {
        std::string text, title;
        bool yesNo = false;
        std::function<void()> yes, no;
    };
    void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                 std::function<void()> no) override {
        // Entries stay after a dialog closes, so the size of the list counts the dialogs asked for
        // since the menu was opened.
        dialogs.push_back({text, title, true, std::move(yes), std::move(no)});
        shown = true;
    }
    void Notice(const std::string& text, const std::string& title, std::function<void()> ok) override {
        dialogs.push_back({text, title, false, std::move(ok), nullptr});
        shown = true;
    }
    void Toast(const std::string& text) override { toasts.push_back(text); }
    bool IsDialogShown() const override { return shown; }
    // Closes the dialog without running either callback, and returns whether one was open.
    bool HideDialog() override {
        const bool was = shown;
        shown = false;
        return was;
    }
    // Answers the last dialog as the player would.
    void Answer(bool yes) {
        ASSERT_FALSE(dialogs.empty());
        // Cleared before the callback runs, so that a dialog opened by the callback is still
        // marked as shown afterwards.
        shown = false;
        auto& fn = yes ? dialogs.back().yes : dialogs.back().no;
        // A dialog may come without callbacks, and calling an empty std::function would throw.
        if (fn) fn();
    }
    void LoadSceneWithLoading(const std::string& scene) override { loads.push_back(scene); }
    void PlayMusic(const std::string& name) override { music.push_back(name); }
    void PlaySfx(const std::string& name, float) override { sfx.push_back(name); }
    void PlayClick() override { ++clicks; }
    void StopAllSfx() override { ++sfxStops; }
    void Quit() override { ++quits; }
    void OpenStore() override { ++storeOpens; }
    void ToastLong(const std::string& text) override { longToasts.push_back(text); }
    void ShowWait(int seconds) override {
        waitSeconds.push_back(seconds);
        waiting = true;
    }
    void HideWait() override { waiting = false; }
    void ShowRewards(const RewardList& rewards) override { shownRewards.push_back(rewards); }

    std::vector<Dialog> dialogs;
    bool shown = false;
    std::vector<std::string> loads, music, sfx, toasts;
    int clicks = 0, sfxStops = 0, quits = 0, storeOpens = 0;
    std::vector<std::string> longToasts;
    std::vector<int> waitSeconds;
    bool waiting = false;
    std::vector<RewardList> shownRewards;
};

class MenuWorld : public ProfileWorld, public RunSteps {
protected:
    void SetUp() override {
        GameSandbox::Open();
        ProfileWorld::SetUp();
        // These are static and would carry a destination over from an earlier test; a test that
        // wants one sets it before OpenMenu.
        HudNavigation::mainMenu = MainMenuNavigation::None;
        HudNavigation::mapChooser = WorldMapNavigation::None;
    }
    void TearDown() override {
        // The runtime goes first, while the host and the profile that the scene uses still exist.
        engine::Runtime::Reset();
        HudNavigation::mainMenu = MainMenuNavigation::None;
        HudNavigation::mapChooser = WorldMapNavigation::None;
        ProfileWorld::TearDown();
        GameSandbox::Close();
    }

    // A new Menu scene; with `recordingHost` false it runs on the scene's default host.
    void OpenMenu(bool recordingHost = true) {
        // Drops the scene of an earlier call, so one test can open the menu several times; widget
        // pointers from before are then stale.
        engine::Runtime::Reset();
        engine::test::EngineSandbox::Install();
        host = RecordingHost{};
        // Registered before the load, since this callback hands the scene its host. The scene gets
        // a pointer to the fixture's member, which must outlive it.
        RegisterMenuScene([this, recordingHost](engine::Scene& scene) {
            if (recordingHost) scene.Provide<MenuHost>(&host);
        });
        engine::SceneManager::LoadSceneNow(StaticValue::SCENE_MENU);
        menu = MainMenu::Current();
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_NE(menu, nullptr);
        Frames(1);
    }
    // The next frame drawn into `r`: its pixels, also saved as <name>.png in the folder
    // RUSHFIRE_MENU_PICTURES names, when it is set (the pictures of docs/).
    engine::Image Draw(engine::Renderer& r, const char* name) {
        Frames(1);
        engine::Image img;
        EXPECT_TRUE(r.ReadPixels(img.rgba, img.width, img.height));
        if (const char* dir = std::getenv("RUSHFIRE_MENU_PICTURES")) {
            EXPECT_TRUE(
                engine::SaveScreenshot(r, (std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
        }
        return img;
    }
    // Escape or the gamepad's B, pressed for one frame.
    static void PressBack() {
        // Press and release get a frame each, so that two calls in a row count as two separate
        // presses.
        engine::Input::PressVirtualButton(engine::InputNames::kBack);
        Frames(1);
        engine::Input::ReleaseVirtualButton(engine::InputNames::kBack);
        Frames(1);
    }
    // Stage passed flags (Normal, Hard, Crazy) in the player's record.
    void Pass(const std::string& stage, std::vector<bool> flags) {
        records().playerCampaignStageProgress.AddPassed(stage, flags);
    }
    void PassNormal(int map, int lastStage) {
        // PassNormal(1, 2) passes 1.1 and 1.2 on Normal only; a lastStage of 0 passes nothing.
        for (int s = 1; s <= lastStage; ++s) Pass(std::to_string(map) + "." + std::to_string(s), {true, false, false});
    }

    engine::ui::Widget* W(const std::string& path) const { return menu->canvas()->Find(path); }
    bool Shown(const std::string& path) const {
        // False both for a widget that does not exist, such as a panel not yet made, and for one
        // hidden by itself or by a parent.
        engine::ui::Widget* w = W(path);
        return w != nullptr && w->activeInHierarchy();
    }
    // Returns false when the press does not reach the button, for example when a dialog covers it.
    bool Click(const std::string& path) const { return menu->canvas()->Click(path); }

    RecordingHost host;
    MainMenu* menu = nullptr;
};

}  // namespace game::test
