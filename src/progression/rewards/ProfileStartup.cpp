#include "progression/rewards/ProfileStartup.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/prefs/ProfileSettings.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/static/StaticDataLoader.h"
#include "progression/rewards/RewardUtils.h"

namespace game {

bool ProfileStartup::Run(const std::string& profileDirOrEmpty) {
    bool ok = engine::Preferences::OpenDefault(profileDirOrEmpty);
    if (!ok) engine::Log::Error("[ProfileStartup] The profile store could not be opened; progress is kept in memory");
    ProfileSettings settings = ProfileSettings::Read();
    ProfileManager::Init(settings.passPhrase, settings.salt);
    RewardUtils::Install();
    if (!StaticDataLoader::LoadStaticData()) {
        engine::Log::Error("[ProfileStartup] The static tables did not load");
        ok = false;
    }
    if (!PlayerDataLoader::LoadPlayerData()) ok = false;
    if (!ProfileManager::SaveAll()) ok = false;
    return ok;
}

bool ProfileStartup::Reload() {
    ProfileManager::Reload();
    bool ok = PlayerDataLoader::LoadPlayerData();
    if (!ProfileManager::SaveAll()) ok = false;
    if (!ok) engine::Log::Error("[ProfileStartup] The profile could not be loaded again whole");
    return ok;
}

bool ProfileStartup::Shutdown() {
    if (!ProfileManager::IsReady()) return true;
    return ProfileManager::SaveAll();
}

void ProfileStartup::OnPause(bool paused) {
    if (paused) Shutdown();
}

}  // namespace game
