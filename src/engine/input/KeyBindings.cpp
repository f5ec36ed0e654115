/*
 * Keeps a map from action names to SDL key names and carries it between the defaults, JSON text
 * and the bindings of SdlInput. Load reads a file and hands its text to FromJson, Rebind and Clear
 * edit the map, and Save writes what ToJson produces. Edits change the map alone, so the keyboard
 * follows a new layout once Apply is called. Actions() fixes the names and the order used for
 * reading, writing and applying.
 */
#include "engine/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/SdlInput.h"

namespace engine {

namespace {

using namespace InputNames;

struct AxisHalf {
    const char* action;
    std::string_view axis;
    float direction;
};
// Apply looks actions up here; one that is not listed is bound as a plain button.
constexpr AxisHalf kAxisHalves[] = {
    {"Left", kHorizontal, -1}, {"Right", kHorizontal, 1}, {"Up", kVertical, 1}, {"Down", kVertical, -1}};

// Keys returns a reference, so an unknown action needs an object that outlives the call.
const std::vector<std::string> kEmpty;

}  // namespace

const std::vector<std::string>& KeyBindings::Actions() {
    static const std::vector<std::string> actions = {
        "Left", "Right", "Up", "Down", std::string(kJump), std::string(kFire), std::string(kGrenade),
        std::string(kSwitchGun), std::string(kSkill), std::string(kHpBooster), std::string(kAutoFire),
        std::string(kPause)};
    return actions;
}

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    b.keys_ = {
        {"Left", {"Left", "A"}},     {"Right", {"Right", "D"}},       {"Up", {"Up", "W"}},
        {"Down", {"Down", "S"}},     {"Jump", {"J", "Space"}},        {"Fire", {"K", "Left Ctrl", "Right Ctrl"}},
        {"Grenade", {"L"}},          {"SwitchGun", {"Q"}},            {"Skill", {"E"}},
        {"HpBooster", {"H"}},        {"AutoFire", {"F"}},             {"Pause", {"P", "Escape"}},
    };
    return b;
}

bool KeyBindings::IsKnownKey(std::string_view key) {
    return !key.empty() && SDL_GetScancodeFromName(std::string(key).c_str()) != SDL_SCANCODE_UNKNOWN;
}

const std::vector<std::string>& KeyBindings::Keys(std::string_view action) const {
    auto it = keys_.find(action);
    return it == keys_.end() ? kEmpty : it->second;
}

std::optional<std::string> KeyBindings::ActionOf(std::string_view key) const {
    for (const auto& [action, keys] : keys_)
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return action;
    return std::nullopt;
}

// The checks come before the first change, so a refused call leaves the layout as it was. The key
// is then removed wherever it stands and put into the slot asked for, which keeps it on one
// action.
KeyBindings::Change KeyBindings::Rebind(std::string_view action, int slot, std::string_view key) {
    const auto& actions = Actions();
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
        return {false, "there is no action \"" + std::string(action) + "\"", std::nullopt};
    if (slot < 0 || slot >= kKeysPerAction) return {false, "an action has " + std::to_string(kKeysPerAction) + " keys", std::nullopt};
    if (!IsKnownKey(key)) return {false, "\"" + std::string(key) + "\" is not a key", std::nullopt};
    Change change{true, {}, std::nullopt};
    for (auto& [other, keys] : keys_) {
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) continue;
        if (other != action) change.takenFrom = other;
        keys.erase(it);
    }
    // The size below is read after the erase. A slot past the end appends instead of leaving a
    // gap: slot 2 of an action with one key lands at index 1. An append needs slot >= size, so the
    // list cannot grow past kKeysPerAction.
    std::vector<std::string>& mine = keys_[std::string(action)];
    if (slot < static_cast<int>(mine.size()))
        mine[static_cast<size_t>(slot)] = std::string(key);
    else
        mine.push_back(std::string(key));
    return change;
}

// Later keys move down a slot: clearing slot 0 of K, Left Ctrl, Right Ctrl leaves Left Ctrl in
// slot 0. A slot with no key is ignored.
void KeyBindings::Clear(std::string_view action, int slot) {
    auto it = keys_.find(action);
    if (it == keys_.end() || slot < 0 || slot >= static_cast<int>(it->second.size())) return;
    it->second.erase(it->second.begin() + slot);
}

// Walks Actions() rather than the map, and ordered_json keeps insertion order, so the actions come
// out in that order. An action without keys becomes an empty list, which FromJson reads as freed
// on purpose.
std::string KeyBindings::ToJson() const {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const std::string& action : Actions()) keys[action] = Keys(action);
    nlohmann::ordered_json doc = {{"version", 1}, {"keys", keys}};
    return doc.dump(2) + "\n";
}

// Works in two passes: the file's lists are accepted whole or not at all, then gaps are filled
// from the defaults with keys that no action took. A document that is unusable as a whole gives
// the plain defaults.
KeyBindings KeyBindings::FromJson(std::string_view text, std::string_view fileName, std::vector<std::string>& faults) {
    KeyBindings result = Defaults();
    const std::string file(fileName);
    auto fault = [&](const std::string& path, const std::string& what) { faults.push_back(file + ": " + path + ": " + what); };
    // No callback, no exceptions, comments allowed: bad text comes back as a discarded value
    // instead of a throw.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        fault("", "not a JSON object");
        return result;
    }
    auto keys = doc.find("keys");
    if (keys == doc.end() || !keys->is_object()) {
        fault("/keys", "missing or not an object");
        return result;
    }
    // Rebuilt from the defaults, action by action, so a faulty action keeps its default keys.
    KeyBindings read;
    for (const std::string& action : Actions()) read.keys_[action] = {};
    for (auto it = keys->begin(); it != keys->end(); ++it) {
        const std::string path = "/keys/" + it.key();
        const auto& actions = Actions();
        if (std::find(actions.begin(), actions.end(), it.key()) == actions.end()) {
            fault(path, "unknown action");
            continue;
        }
        std::vector<std::string> list;
        bool good = it->is_array() && it->size() <= static_cast<size_t>(kKeysPerAction);
        if (!good) fault(path, "a list of at most " + std::to_string(kKeysPerAction) + " key names");
        for (size_t i = 0; good && i < it->size(); ++i) {
            const auto& k = (*it)[i];
            if (!k.is_string() || !IsKnownKey(k.get<std::string>())) {
                fault(path + "/" + std::to_string(i), k.is_string() ? "\"" + k.get<std::string>() + "\" is not a key"
                                                                       : "a key name is text");
                good = false;
            } else if (read.ActionOf(k.get<std::string>()) || std::find(list.begin(), list.end(), k.get<std::string>()) != list.end()) {
                // A key stays with whichever action the file lists first: read holds the lists
                // accepted so far, and list the one being built.
                fault(path + "/" + std::to_string(i), "\"" + k.get<std::string>() + "\" drives another action already");
                good = false;
            } else {
                list.push_back(k.get<std::string>());
            }
        }
        // One bad name drops the whole list: J beside an unknown name stores nothing, and the pass
        // below deals with the action.
        if (good) read.keys_[it.key()] = std::move(list);
    }
    // Actions the file left out or got wrong keep their defaults where those keys are free.
    for (const std::string& action : Actions()) {
        if (keys->contains(action) && !read.keys_[action].empty()) continue;
        bool listedEmpty = keys->contains(action) && (*keys)[action].is_array() && (*keys)[action].empty();
        if (listedEmpty) continue;  // the player freed both keys
        // If the file gives Jump the key K and leaves Fire out, Fire gets Left Ctrl and Right Ctrl
        // but not K, its first default.
        for (const std::string& k : result.Keys(action))
            if (!read.ActionOf(k)) read.keys_[action].push_back(k);
    }
    return read;
}

KeyBindings KeyBindings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Defaults();
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> faults;
    KeyBindings b = FromJson(ss.str(), file.string(), faults);
    for (const std::string& f : faults) Log::Error("Key bindings: " + f);
    return b;
}

bool KeyBindings::Save(const std::filesystem::path& file) const {
    const std::filesystem::path partial(file.string() + ".partial");
    {
        // The inner block closes the stream before the rename, since some platforms refuse to move
        // an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Flushing here makes a late write error, such as a full disk, show in the stream state
        // before the old file is replaced.
        out.flush();
        if (!out) {
            Log::Error("Key bindings: cannot write " + partial.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Error("Key bindings: cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

// Starts from an empty table, so keys of the former layout stop working, then adds the fixed keys
// on top of the player's. Escape can therefore drive Pause and kBack at once.
void KeyBindings::Apply() const {
    SdlInput::ClearKeyBindings();
    for (const std::string& action : Actions()) {
        for (const std::string& key : Keys(action)) {
            SDL_Scancode code = SDL_GetScancodeFromName(key.c_str());
            if (code == SDL_SCANCODE_UNKNOWN) continue;
            const AxisHalf* half = nullptr;
            for (const AxisHalf& h : kAxisHalves)
                if (action == h.action) half = &h;
            if (half != nullptr)
                SdlInput::BindKeyAxis(code, half->axis, half->direction);
            else
                SdlInput::BindKey(code, action);
        }
    }
    SdlInput::BindKey(SDL_SCANCODE_ESCAPE, kBack);
    SdlInput::BindKey(SDL_SCANCODE_BACKSPACE, kBack);
    SdlInput::BindKey(SDL_SCANCODE_RETURN, kSubmit);
    SdlInput::BindKey(SDL_SCANCODE_KP_ENTER, kSubmit);
    SdlInput::BindScreenKeys();
}

}  // namespace engine
