#include "app/PlayerStartup.h"

#include <memory>

#include "app/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyBindings.h"
#include "engine/storage/Preferences.h"
#include "frontend/settings/DisplaySettings.h"
#include "frontend/settings/Setting.h"
#include "online/LatestDateStore.h"
#include "online/MasterInfo.h"
#include "progression/rewards/ProfileStartup.h"

namespace app {

bool LoadPlayer(const std::string& profileDirOrEmpty) {
    const bool ok = game::ProfileStartup::Run(profileDirOrEmpty);
    const std::filesystem::path keys = game::Setting::KeyBindingsFile();
    (keys.empty() ? engine::KeyBindings::Defaults() : engine::KeyBindings::Load(keys)).Apply();
    // The window as the player left it (full screen or not, vertical sync).
    const game::DisplaySettings display = game::DisplaySettings::Load();
    EngineSetup::ApplyDisplay(display.fullscreen, display.vsync);

    // The date service answers from the local clock (no service address is configured) and keeps
    // its latest date in the profile; it is stepped at the start of every frame.
    game::MasterInfoSettings settings;
    game::MasterInfo::Install(game::MasterInfo::Make(
        settings, std::make_unique<game::PreferencesLatestDateStore>(engine::Preferences::Default())));
    static game::MasterInfoSystem step;
    static bool stepping = false;
    if (!stepping) {
        engine::Runtime::AddSystem(&step);
        stepping = true;
    }
    return ok;
}

}  // namespace app
