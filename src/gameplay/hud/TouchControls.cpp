/*
 * Decides whether the touch controls are shown, from a stored setting and whether a finger has
 * been seen. Read resolves the setting through two sources, and Shown combines it with the touch
 * flag.
 */
#include "gameplay/hud/TouchControls.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/ProfileManager.h"

namespace game {

// The match is exact, so "On" or an empty text gives the fallback.
TouchControlsSetting TouchControls::Parse(std::string_view text, TouchControlsSetting fallback) {
    if (text == "auto") return TouchControlsSetting::Auto;
    if (text == "on") return TouchControlsSetting::On;
    if (text == "off") return TouchControlsSetting::Off;
    return fallback;
}

bool TouchControls::Shown(TouchControlsSetting setting, bool touchSeen) {
    switch (setting) {
        case TouchControlsSetting::On:
            return true;
        case TouchControlsSetting::Off:
            return false;
        case TouchControlsSetting::Auto:
            return touchSeen;
    }
    return touchSeen;
}

TouchControlsSetting TouchControls::Read() {
    auto fromConfig = TouchControlsSetting::Auto;
    if (engine::Resources::Exists("config", engine::ResourceKind::Text))
        if (auto config = engine::Resources::LoadJsonShared("config"))
            if (auto it = config->find(std::string(kKey)); it != config->end() && it->is_string())
                fromConfig = Parse(it->get<std::string>(), TouchControlsSetting::Auto);
    // Until a profile is ready the default preferences answer instead.
    const engine::Preferences& prefs =
        ProfileManager::IsReady() ? ProfileManager::preferences() : engine::Preferences::Default();
    // The config value is passed as the fallback, so a missing or unknown preference yields to it.
    return Parse(prefs.Get(kKey), fromConfig);
}

}  // namespace game
