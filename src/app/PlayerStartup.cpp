#include "app/PlayerStartup.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/KeyBindings.h"
#include "engine/storage/Preferences.h"
#include "online/LatestDateStore.h"
#include "online/MasterInfo.h"
#include "progression/rewards/ProfileStartup.h"

namespace app {

std::filesystem::path KeyBindingsFile() {
    const std::filesystem::path& db = engine::Preferences::Default().FilePath();
    return db.empty() ? std::filesystem::path() : db.parent_path() / "keybindings.json";
}

bool LoadPlayer(const std::string& profileDirOrEmpty) {
    const bool ok = game::ProfileStartup::Run(profileDirOrEmpty);
    const std::filesystem::path keys = KeyBindingsFile();
    (keys.empty() ? engine::KeyBindings::Defaults() : engine::KeyBindings::Load(keys)).Apply();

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
