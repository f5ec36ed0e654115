#pragma once
// The settings screen. It opens over whatever scene shows it, on a canvas of its own above the
// others, and has two pages:
//   main      the effect and music volume sliders (applied at once through the SettingsHost,
//             stored in the profile and saved whenever the screen closes), fullscreen and
//             vertical sync (applied at once and kept in DisplaySettings' file), "Controls",
//             backup and restore of the game data behind a confirmation, and the version text;
//   controls  every rebindable action with its keys: picking a slot waits for the next key
//             (Escape cancels); the key leaves the action that had it, which the page says;
//             "Reset to defaults". Each change is saved to "keybindings.json" in the profile
//             folder and applied to the keyboard at once.
// Widgets are laid out in reading order (left to right, top to bottom), which is the focus order.
//
//   game::Setting::Open()->ShowControls();
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/KeyBindings.h"
#include "frontend/settings/DisplaySettings.h"
#include "frontend/settings/KeyCapture.h"

namespace engine::ui {
class UiCanvas;
class Widget;
class Slider;
class Toggle;
class Text;
}  // namespace engine::ui

namespace game {

class Setting : public engine::Component {
public:
    static constexpr int kSortingOrder = 100;
    static constexpr const char* kScreen = "UI/Settings/Setting";
    static constexpr const char* kControlRow = "UI/Settings/ControlRow";
    static constexpr const char* kKeyBindingsFileName = "keybindings.json";

    std::string_view TypeName() const override { return "Setting"; }

    // The screen of the active scene (made on first use, on an object of its own), shown.
    static Setting* Open();
    // The key layout file beside the profile database.
    static std::filesystem::path KeyBindingsFile();

    // Shows the main page with the stored volumes, the display choices and the version.
    void Show();
    // Closes the screen: both slider values are stored and the profile saved.
    void Hide();
    bool IsShown() const;

    void OnAdjustSoundVolume(float volume);
    void OnAdjustMusicVolume(float volume);
    void SetFullscreen(bool fullscreen);
    void SetVsync(bool vsync);
    const DisplaySettings& display() const { return display_; }

    // Asks, then backs the profile up; the result is told to the player.
    void BackUpData();
    // Asks, then restores the profile from its backup; no reopens the screen. Refused with its
    // message when there is no backup.
    void RestoreData();
    void AutoBackupData() {}

    // The controls page.
    void ShowControls();
    void HideControls();
    bool IsShowingControls() const;
    // Waits for the key of `slot` of `action`; the next key pressed is taken.
    void BeginCapture(std::string_view action, int slot);
    bool IsCapturing() const { return capture_.has_value(); }
    // A key pressed while waiting (SDL's key name); "Escape" cancels.
    void KeyPressed(std::string_view key);
    void CancelCapture();
    void ResetBindings();
    const engine::KeyBindings& bindings() const { return bindings_; }
    // The line under the list ("Space moved from Jump to Fire.").
    std::string ControlsStatus() const;

    engine::ui::UiCanvas* canvas() const { return canvas_; }
    engine::ui::Text* textVersion = nullptr;
    engine::ui::Slider* sound = nullptr;
    engine::ui::Slider* music = nullptr;

    void Awake() override;
    void Update() override;

private:
    struct Slot {
        std::string action;
        int slot = 0;
    };
    void Bind();
    void BuildControlRows();
    void RefreshControlRows();
    void SetStatus(std::string text);
    void SaveBindings();
    void StoreVolumes();
    // The slider's readout beside it ("25%").
    void ShowVolume(const char* path, float volume);

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Widget* screen_ = nullptr;
    engine::ui::Toggle* fullscreen_ = nullptr;
    engine::ui::Toggle* vsync_ = nullptr;
    DisplaySettings display_;
    engine::KeyBindings bindings_ = engine::KeyBindings::Defaults();
    std::optional<Slot> capture_;
    KeyCapture keys_;
};

// The player's name of an action ("SwitchGun" is "Switch gun").
std::string ActionLabel(std::string_view action);

}  // namespace game
