#pragma once
// The player's keyboard layout: which physical keys (by SDL's key names, "Left", "J", "Space",
// "Left Ctrl") drive each action of the game, at most three keys an action and no key on two
// actions. Stored as a small JSON file in the profile folder:
//   {"version": 1, "keys": {"Jump": ["J", "Space"], "Left": ["Left", "A"], ...}}
// A file with faults is reported with its name and the JSON path of each fault; what it got
// right is used and the rest keeps the defaults, and the file itself is left as it was.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyBindings {
public:
    static constexpr int kKeysPerAction = 3;
    // The actions a player can rebind, in the order the settings screen lists them. Left/Right
    // and Up/Down are the two halves of the "Horizontal" and "Vertical" axes.
    static const std::vector<std::string>& Actions();

    // The game's default layout (docs/controls.md).
    static KeyBindings Defaults();

    // The keys of an action, in order (empty for an unknown action).
    const std::vector<std::string>& Keys(std::string_view action) const;
    // The action a key drives; none when it is free.
    std::optional<std::string> ActionOf(std::string_view key) const;

    // Puts `key` in `slot` (0 to kKeysPerAction - 1) of `action`. A key that drove another action leaves it; the
    // answer names that action. Refused (false, `why` says why) for an unknown action, a slot out
    // of range or a key name SDL does not know.
    struct Change {
        bool ok = false;
        std::string why;
        std::optional<std::string> takenFrom;
    };
    Change Rebind(std::string_view action, int slot, std::string_view key);
    // Frees a slot of an action.
    void Clear(std::string_view action, int slot);

    std::string ToJson() const;
    // Reads a layout; each fault goes to `faults` as "file: /json/path: what". Faults leave the
    // defaults of what they concern.
    static KeyBindings FromJson(std::string_view text, std::string_view fileName, std::vector<std::string>& faults);

    // The file, or the defaults when there is none; faults are logged.
    static KeyBindings Load(const std::filesystem::path& file);
    // Written beside and moved into place; false (logged) when it cannot be written.
    bool Save(const std::filesystem::path& file) const;

    // Makes this layout the keyboard's (SdlInput), with the fixed menu keys (Escape and Backspace
    // are "Back", Enter "Submit") and the keys that work every screen's focus.
    void Apply() const;

    // Whether SDL knows the key name.
    static bool IsKnownKey(std::string_view key);

    bool operator==(const KeyBindings& other) const { return keys_ == other.keys_; }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> keys_;
};

}  // namespace engine
