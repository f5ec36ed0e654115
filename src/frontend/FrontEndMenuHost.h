#pragma once
// The menu's host in the game: its questions and notices are the scene's shared dialogs
// (`Popup`), its scene changes go through the loading screen (`SceneFading`), its sounds through
// the sound service, and the store page opens with the desktop's opener.
#include <functional>

#include "engine/core/Scene.h"
#include "frontend/menu/MenuHost.h"
#include "frontend/settings/SettingsHost.h"

namespace game {

class FrontEndMenuHost : public MenuHost, public engine::SceneService {
public:
    explicit FrontEndMenuHost(engine::Scene& scene);
    ~FrontEndMenuHost() override;

    void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                 std::function<void()> no) override;
    void Notice(const std::string& text, const std::string& title, std::function<void()> ok) override;
    void Toast(const std::string& text) override;
    bool IsDialogShown() const override;
    bool HideDialog() override;
    void LoadSceneWithLoading(const std::string& scene) override;
    void PlayMusic(const std::string& name) override;
    void PlaySfx(const std::string& name, float db) override;
    void PlayClick() override;
    void StopAllSfx() override;
    void Quit() override;
    void OpenStore() override;
    void ToastLong(const std::string& text) override;
    void ShowWait(int seconds) override;
    void HideWait() override;
    void ShowRewards(const RewardList& rewards) override;

private:
    engine::Scene& scene_;
};

// What the program lets the settings do with its window: change it, and say whether it fills the
// screen. Empty functions leave the display alone.
struct DisplayControl {
    std::function<void(bool fullscreen, bool vsync)> apply;
    std::function<std::optional<bool>()> fullscreen;
};

// The settings screen's host in the game: the shared dialogs, the sound service, and the window
// (through `display`, which the program gives).
class FrontEndSettingsHost : public SettingsHost, public engine::SceneService {
public:
    explicit FrontEndSettingsHost(engine::Scene& scene);
    ~FrontEndSettingsHost() override;

    void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                 std::function<void()> no) override;
    void Notice(const std::string& text, const std::string& title) override;
    void PlayClick() override;
    void SetMusicVolume(float volume) override;
    void SetEffectsVolume(float volume) override;
    void ApplyDisplay(bool fullscreen, bool vsync) override;
    std::optional<bool> Fullscreen() const override;

    DisplayControl display;

private:
    engine::Scene& scene_;
};

// Registers the "Menu" scene with these hosts lent to every build of it.
void RegisterFrontEndMenuScene(DisplayControl display = {});

}  // namespace game
