#include "progression/rewards/ProfileStartup.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/ProfileCheck.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/prefs/ProfileSettings.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/static/StaticDataLoader.h"
#include "progression/rewards/RewardUtils.h"

namespace game {

namespace {

ProfileStartupReport& LastReport() {
    static ProfileStartupReport report;
    return report;
}

// Whether start-up found the store writable (Report() asks the store again on top of it).
bool& WritableAtStart() {
    static bool writable = false;
    return writable;
}

std::string TimeText(std::int64_t seconds) {
    if (seconds <= 0) return "an earlier time";
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += i + 1 == pieces.size() ? " and " : ", ";
        text += pieces[i];
    }
    return text;
}

std::string SavesText(std::int64_t saves) {
    std::string text = std::to_string(saves);
    text += saves == 1 ? " save" : " saves";
    return text;
}

// What the store's own check found, in words, or empty when the file was sound or new.
std::string StoreNotice(const engine::StoreReport& r) {
    using engine::StoreFinding;
    std::string restored;
    if (!r.restoredFrom.empty()) {
        restored = "Your progress was restored from the snapshot of " + TimeText(r.restoredSavedAt);
        restored += r.savesLost > 0 ? std::string("; the ") + SavesText(r.savesLost) + " made after it are lost."
                                    : "; nothing was lost.";
    }
    const std::string aside = r.keptAside.empty() ? std::string() : " The file as found is kept as " + Quoted(r.keptAside) + ".";
    switch (r.finding) {
        case StoreFinding::New:
        case StoreFinding::Sound:
            return {};
        case StoreFinding::Repaired:
            return "The profile file was damaged (" + r.problem + "). " +
                   (restored.empty() ? std::string("Every entry was read and copied into a new file; nothing was lost.")
                                     : restored) +
                   aside;
        case StoreFinding::Unreadable:
            return "The profile file could not be read (" + r.problem + "). " +
                   (restored.empty() ? std::string("No snapshot of it was found: a new profile was started beside it.") : restored) +
                   aside;
        case StoreFinding::LostSaves:
            return "The profile file had lost its last saves (" + r.problem + "). " +
                   (restored.empty() ? std::string("No snapshot holds them: ") + SavesText(r.savesLost) + " are lost." : restored) +
                   aside;
        case StoreFinding::Unwritable:
        case StoreFinding::Unavailable:
            return "The profile cannot be written (" + r.problem + "): you can play, but progress will not be kept." +
                   (r.restoredFrom.empty() ? std::string()
                                           : " Your progress was read from the snapshot of " +
                                                 TimeText(r.restoredSavedAt) + ".");
    }
    return {};
}

// An item read whole from its key whose twin was damaged, or is gone although the item was saved
// with it (the load writes the twin again).
template <class Item>
bool TwinMended(const Item& item, const std::set<std::string>& saved) {
    if (item.loadState() != ProfileLoadState::Loaded || item.twinTextAtLoad() == item.storedTextAtLoad()) return false;
    return !item.twinTextAtLoad().empty() || saved.count(item.tag()) != 0;
}

// Finds each item that is damaged, or missing although it was saved before, and takes it from
// the newest snapshot that holds a readable copy. True when any item was not read as stored.
bool MendItems(UserProfile& profile, engine::Preferences& prefs, const std::set<std::string>& saved) {
    bool found = false;
    std::vector<engine::StoreSnapshot> ring = prefs.Snapshots();
    std::vector<std::optional<std::map<std::string, std::string, std::less<>>>> copies(ring.size());
    std::vector<bool> read(ring.size(), false);
    auto fromSnapshots = [&](auto& item) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (!read[i]) {
                copies[i] = engine::Preferences::ReadCopy(ring[i].file);
                read[i] = true;
            }
            if (!copies[i]) continue;
            for (const std::string& key : {item.encryptedTag(), item.encryptedTwinTag()}) {
                auto it = copies[i]->find(key);
                if (it != copies[i]->end() && item.RestoreStoredText(it->second)) return true;
            }
        }
        return false;
    };
    profile.ForEachItem([&](auto& item) {
        const ProfileLoadState state = item.loadState();
        if (state == ProfileLoadState::Recovered || TwinMended(item, saved)) found = true;
        const bool missing = state == ProfileLoadState::Absent && saved.count(item.tag()) != 0;
        if (state != ProfileLoadState::Unreadable && !missing) return;
        found = true;
        fromSnapshots(item);
    });
    return found;
}

// What became of every item that was not read as it was stored, after the records loaded.
std::string ItemNotice(UserProfile& profile, const std::set<std::string>& saved, const std::filesystem::path& aside) {
    std::vector<std::string> twin;
    std::vector<std::string> snapshot;
    std::vector<std::string> older;
    std::vector<std::string> lost;
    std::vector<std::string> mended;
    profile.ForEachItem([&](auto& item) {
        if (TwinMended(item, saved)) mended.push_back(item.tag());
        switch (item.loadState()) {
            case ProfileLoadState::Recovered: twin.push_back(item.tag()); break;
            case ProfileLoadState::Restored: snapshot.push_back(item.tag()); break;
            case ProfileLoadState::OlderCopy: older.push_back(item.tag()); break;
            case ProfileLoadState::Unreadable:
            case ProfileLoadState::Reseeded: lost.push_back(item.tag()); break;
            case ProfileLoadState::Absent:
                if (saved.count(item.tag()) != 0) lost.push_back(item.tag());
                break;
            default: break;
        }
    });
    std::vector<std::string> found;
    auto their = [](const std::vector<std::string>& tags) { return tags.size() == 1 ? "its" : "their"; };
    if (!twin.empty()) found.push_back(Joined(twin) + " read from " + their(twin) + " twin copy, nothing lost");
    if (!mended.empty())
        found.push_back(std::string("the twin copy of ") + Joined(mended) + " written again from the item, nothing lost");
    if (!snapshot.empty())
        found.push_back(Joined(snapshot) + " taken from the newest snapshot, so changes made after it are lost");
    if (!older.empty())
        found.push_back(Joined(older) + " taken from " + their(older) +
                        " last good copy, the save before the last, so the last change is lost");
    if (!lost.empty()) found.push_back(Joined(lost) + " could not be recovered and started again from the first-run data");
    if (found.empty()) return {};
    std::string text = "Damaged entries were found in the profile: " + Joined(found) + ".";
    if (!aside.empty()) text += " The file as found is kept as " + Quoted(aside) + ".";
    return text;
}

}  // namespace

bool ProfileStartup::Run(const std::string& profileDirOrEmpty) {
    ProfileStartupReport& report = LastReport();
    report = ProfileStartupReport{};
    engine::Preferences::OpenDefault(profileDirOrEmpty);
    engine::Preferences& prefs = engine::Preferences::Default();
    const engine::StoreReport store = prefs.Report();
    std::vector<std::string> notices;
    if (std::string text = StoreNotice(store); !text.empty()) notices.push_back(text);

    ProfileSettings settings = ProfileSettings::Read();
    ProfileCheck::Reading check;
    {
        const DataEncryption encryption(settings.passPhrase, settings.salt);
        check = ProfileCheck::Read(prefs, encryption);
    }
    const bool otherPassPhrase = check.passPhrase == ProfileCheck::PassPhrase::Other;
    if (otherPassPhrase) {
        // Nothing may be written beside or over a profile this build cannot read.
        prefs.HoldSaves("the profile was written with another pass phrase");
        notices.push_back("The saved profile in " + Quoted(prefs.FilePath()) +
                          " was written with another pass phrase than this build's (assets/config.json) and cannot "
                          "be read. It was left untouched; you can play, but progress will not be kept.");
    }

    bool ok = true;
    {
        // Everything start-up writes (a new profile's first-run records, mended items and twins,
        // the check value) is one transaction, made at the batch's end: a crash during start-up
        // keeps the profile as it was found, or the whole of what start-up made of it.
        ProfileSaveBatch startupSaves;
        ProfileManager::Init(settings.passPhrase, settings.salt);
        UserProfile& profile = ProfileManager::userProfile();
        std::filesystem::path aside = store.keptAside;
        if (!otherPassPhrase) {
            // Keep the file as it was found before the first save changes it.
            if (MendItems(profile, prefs, check.saved) && aside.empty() && prefs.IsWritable()) aside = prefs.CopyAside();
        }
        RewardUtils::Install();
        if (!StaticDataLoader::LoadStaticData()) {
            engine::Log::Error("[ProfileStartup] The static tables did not load");
            ok = false;
        }
        if (!PlayerDataLoader::LoadPlayerData()) ok = false;
        if (!otherPassPhrase) {
            // The file kept aside is named once.
            const std::filesystem::path named = store.keptAside.empty() ? aside : std::filesystem::path();
            if (std::string text = ItemNotice(profile, check.saved, named); !text.empty()) notices.push_back(text);
            std::set<std::string> saved;
            profile.ForEachItem([&](auto& item) { saved.insert(item.tag()); });
            ProfileCheck::Write(prefs, ProfileManager::dataEncryption(), saved);
        }
        ProfileManager::SaveAll();
    }

    report.loaded = ok;
    report.writable = prefs.IsWritable();
    WritableAtStart() = report.writable;
    if (!report.writable && !otherPassPhrase && StoreNotice(store).find("will not be kept") == std::string::npos) {
        notices.push_back("The profile cannot be written (" + Quoted(prefs.FilePath()) +
                          "): you can play, but progress will not be kept.");
    }
    // One notice: what the file check found, then what became of single entries.
    for (const std::string& text : notices) {
        if (!report.notice.empty()) report.notice += " ";
        report.notice += text;
    }
    if (!report.notice.empty()) engine::Log::Warning("[ProfileStartup] " + report.notice);
    if (!ok) engine::Log::Error("[ProfileStartup] The profile could not be loaded whole");
    return ok;
}

const ProfileStartupReport& ProfileStartup::Report() {
    // A store that start-up found writable stops being so while its last write failed (a save
    // at once or one its writer made), and is again after one that went through.
    ProfileStartupReport& report = LastReport();
    if (report.loaded && WritableAtStart()) report.writable = engine::Preferences::Default().IsWritable();
    return report;
}

std::string ProfileStartup::TakeNotice() {
    std::string notice;
    notice.swap(LastReport().notice);
    return notice;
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
    const bool ok = ProfileManager::Flush();
    if (ok && ProfileManager::preferences().IsWritable()) ProfileManager::preferences().TakeSnapshot();
    return ok;
}

void ProfileStartup::AfterRun() {
    // Only a profile kept in a file it can write takes snapshots (tests run stages on none).
    if (!ProfileManager::IsReady() || !ProfileManager::preferences().IsWritable()) return;
    if (ProfileManager::SaveAll()) ProfileManager::preferences().TakeSnapshot();
}

void ProfileStartup::OnPause(bool paused) {
    if (paused && ProfileManager::IsReady()) ProfileManager::Flush();
}

}  // namespace game
