#pragma once
// The window's display choices the player makes on the settings screen: fullscreen or a window,
// and vertical sync. They belong to the device rather than to the game's progress, so they sit in
// a small file beside the profile database ("display.json" in the profile folder, the folder of
// engine::Preferences::Default()), not in the encrypted profile, and a profile restore leaves them:
//   {"fullscreen": false, "vsync": true}
// A missing file gives the defaults; a file with faults is logged with its name and the field,
// and what it got right is kept.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DisplaySettings {
    static constexpr const char* kFileName = "display.json";

    bool fullscreen = false;
    bool vsync = true;

    // The file in the open profile's folder; empty while the profile has no file (then Load
    // gives the defaults and Save keeps nothing).
    static std::filesystem::path File();

    std::string ToJson() const;
    // Each fault goes to `faults` as "file: /field: what".
    static DisplaySettings FromJson(std::string_view text, std::string_view fileName, std::vector<std::string>& faults);
    static DisplaySettings Load(const std::filesystem::path& file = File());
    // False (logged) when the file cannot be written.
    bool Save(const std::filesystem::path& file = File()) const;

    bool operator==(const DisplaySettings&) const = default;
};

}  // namespace game
