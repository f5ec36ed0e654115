#pragma once
// What the settings screen asks of the rest of the game: the shared confirmation and notice
// dialogs, the click sound, the two sound channels, the window's display mode and the game's
// version. The scene that shows the screen provides one; without one the scene's plain default
// answers: a confirmation is declined (nothing is changed without the player's yes), a notice is
// logged, the click and the volumes go to engine::Audio::Engine(), the display is left alone and
// the version is the date and version service's client version.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"

namespace game {

class SettingsHost : public engine::SceneProvided<SettingsHost> {
public:
    virtual ~SettingsHost() = default;

    // Asks a yes/no question; exactly one of `yes` and `no` runs once, when the player answers.
    virtual void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                         std::function<void()> no);
    // Tells the player something; it only needs to be closed.
    virtual void Notice(const std::string& text, const std::string& title);
    virtual void PlayClick();
    virtual void SetMusicVolume(float volume);    // 0..1
    virtual void SetEffectsVolume(float volume);  // 0..1
    virtual void ApplyDisplay(bool /*fullscreen*/, bool /*vsync*/) {}
    // Whether the window fills the screen now (F11 or Alt+Enter may have changed it since the
    // settings were saved); empty with no window.
    virtual std::optional<bool> Fullscreen() const { return std::nullopt; }
    // The version shown as "v" + Version().
    virtual std::string Version();
};

}  // namespace game
