#pragma once
// Whether the HUD shows its on-screen stick and buttons. They hide what they cover (enemies,
// shots, rides), so a player on keys, a pad or the mouse sees none of them: with the setting
// "showTouchControls" at "auto" (the default) they appear once a finger touches the screen; "on"
// and "off" force them. The setting is read from the player's preferences, else from the
// "showTouchControls" member of assets/config.json.
#include <string_view>

namespace game {

enum class TouchControlsSetting { Auto, On, Off };

struct TouchControls {
    static constexpr std::string_view kKey = "showTouchControls";

    // "auto", "on" or "off"; another text gives `fallback`.
    static TouchControlsSetting Parse(std::string_view text, TouchControlsSetting fallback);
    static bool Shown(TouchControlsSetting setting, bool touchSeen);
    // The preference, else the config file's member, else Auto.
    static TouchControlsSetting Read();

    // A finger has touched the screen since the program started (the device has a touch screen).
    static bool TouchSeen() { return touchSeen_; }
    static void NoteTouch() { touchSeen_ = true; }
    static void ForgetTouch() { touchSeen_ = false; }  // tests

private:
    static inline bool touchSeen_ = false;
};

}  // namespace game
