#pragma once
// What the menu asks of the rest of the front end: dialogs, scene loads through the loading
// screen, sound, quitting and the store page. The Menu scene is lent an implementation
// (`MenuHost::SetCurrent`); without one it answers with its own plain default, which loads
// scenes directly, plays through the audio engine and draws its dialogs with the menu's own
// `MenuDialog`.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "gameplay/hud/HudScreen.h"
#include "profile/static/RewardData.h"

namespace game {

class DefaultMenuHost;

class MenuHost : public engine::SceneProvided<MenuHost, DefaultMenuHost> {
public:
    virtual ~MenuHost() = default;

    // A question with Yes and No; exactly one of the two runs when the player answers.
    virtual void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                         std::function<void()> no) = 0;
    // A notice with one Ok button.
    virtual void Notice(const std::string& text, const std::string& title, std::function<void()> ok) = 0;
    // A short message that goes away by itself.
    virtual void Toast(const std::string& text) = 0;
    virtual bool IsDialogShown() const = 0;
    // Closes the dialog on screen without answering it; false when none is shown.
    virtual bool HideDialog() = 0;

    virtual void LoadSceneWithLoading(const std::string& scene) = 0;
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void PlaySfx(const std::string& name, float db) = 0;
    virtual void PlayClick() = 0;
    virtual void StopAllSfx() = 0;
    // Saves the profile, then ends the program.
    virtual void Quit() = 0;
    virtual void OpenStore() = 0;

    // A toast that stays longer (Toast's by default).
    virtual void ToastLong(const std::string& text) { Toast(text); }
    // The wait overlay over the menu while an answer is awaited, for at most `seconds`.
    virtual void ShowWait(int seconds) { (void)seconds; }
    virtual void HideWait() {}
    // The reward dialog listing what was given.
    virtual void ShowRewards(const RewardList& rewards) { (void)rewards; }
};

// The menu's own dialog: a title, a message and Yes / No or Ok, bound to the screen
// "UI/Menu/Dialog". The answer's callback runs after the dialog is closed.
class MenuDialog : public HudScreen {
public:
    void Show(const std::string& text, const std::string& title, bool yesNo, std::function<void()> yes,
              std::function<void()> no);
    void Answer(bool yes);
    void Hide();

protected:
    void OnBind() override;

private:
    std::function<void()> yes_;
    std::function<void()> no_;
};

// The plain host: scenes load at once (no loading screen), toasts are the scene's Popup's,
// sounds go to the audio engine, the
// store page is logged, quitting saves the profile and posts the engine's quit.
class DefaultMenuHost : public MenuHost {
public:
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

    // The dialog the default draws with (the menu's screen); without one a question is
    // answered No and a notice Ok at once, with a log line.
    MenuDialog* dialog = nullptr;
};

}  // namespace game
