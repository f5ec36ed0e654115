/*
 * Everything here is static state: one encryption, one profile built on it, and the counters that
 * batches share. Init must come first, since it picks the store and makes the encryption that Load
 * needs. Saves pass through SaveAll, which either commits at once or leaves a note for the end of
 * the open batch.
 */
#include "profile/prefs/ProfileManager.h"

#include "engine/core/Log.h"

namespace game {

std::unique_ptr<DataEncryption> ProfileManager::dataEncryption_;
std::unique_ptr<UserProfile> ProfileManager::userProfile_;
engine::Preferences* ProfileManager::prefs_ = nullptr;
int ProfileManager::batchDepth_ = 0;
int ProfileManager::nowDepth_ = 0;
int64_t ProfileManager::diskWrites_ = 0;
int64_t ProfileManager::paidWrites_ = 0;
bool ProfileManager::batchPending_ = false;

void ProfileManager::Init(std::string_view password, std::string_view saltKey, engine::Preferences* prefs) {
    // Once a profile exists the arguments are ignored, so a second Init cannot move a live profile
    // to another store.
    if (!userProfile_) {
        prefs_ = prefs != nullptr ? prefs : &engine::Preferences::Default();
        if (!dataEncryption_) dataEncryption_ = std::make_unique<DataEncryption>(password, saltKey);
    }
    Load();
}

void ProfileManager::Reload() {
    userProfile_.reset();
    Load();
}

void ProfileManager::Load() {
    if (userProfile_) return;
    if (!dataEncryption_) {
        engine::Log::Error("[ProfileManager] Load before Init");
        return;
    }
    userProfile_ = std::make_unique<UserProfile>(*dataEncryption_, &preferences());
}

void ProfileManager::Load(const RawUserProfile& newData) {
    if (userProfile_) userProfile_->ResetTo(newData);
}

bool ProfileManager::SaveAll() {
    if (batchDepth_ > 0) {
        batchPending_ = true;
        // True here means the save was noted, not that anything was written.
        return true;
    }
    return Commit();
}

bool ProfileManager::Flush() {
    // The note is dropped because this commit covers it; the batch's end then writes again only if
    // SaveAll is called after this.
    batchPending_ = false;
    return Commit();
}

bool ProfileManager::Commit() {
    engine::Preferences& prefs = preferences();
    // Read before Save, which can change both answers.
    const bool waits = prefs.PendingCount() > 0 || prefs.WritesInFlight();
    const bool ok = prefs.Save();
    // A store with a file tried the disk (and waited), whether or not the write went through.
    if (waits && prefs.IsOpen() && !prefs.SavesHeld()) ++diskWrites_;
    return ok;
}

void ProfileManager::DeleteAll() {
    preferences().DeleteAll();
}

UserProfile& ProfileManager::userProfile() {
    if (!userProfile_) {
        // Code that reads the profile before start-up has made one gets a profile of defaults
        // kept in memory only, never a crash.
        engine::Log::Error("[ProfileManager] the profile was used before Init");
        if (!dataEncryption_) dataEncryption_ = std::make_unique<DataEncryption>("", "");
        // Static because the profile keeps using the pointer after this call returns.
        static engine::Preferences scratch;
        userProfile_ = std::make_unique<UserProfile>(*dataEncryption_, &scratch);
    }
    return *userProfile_;
}

const DataEncryption& ProfileManager::dataEncryption() {
    if (!dataEncryption_) {
        engine::Log::Error("[ProfileManager] the encryption was used before Init");
        dataEncryption_ = std::make_unique<DataEncryption>("", "");
    }
    return *dataEncryption_;
}

engine::Preferences& ProfileManager::preferences() {
    return prefs_ != nullptr ? *prefs_ : engine::Preferences::Default();
}

void ProfileManager::Clear() {
    // The profile goes first, as it holds a reference to the encryption.
    userProfile_.reset();
    dataEncryption_.reset();
    prefs_ = nullptr;
    batchDepth_ = 0;
    nowDepth_ = 0;
    batchPending_ = false;
}

ProfileSaveBatch::ProfileSaveBatch(Commit commit) : commit_(commit) {
    ++ProfileManager::batchDepth_;
    if (commit_ == Commit::Now) ++ProfileManager::nowDepth_;
}

ProfileSaveBatch::~ProfileSaveBatch() {
    --ProfileManager::batchDepth_;
    if (commit_ == Commit::Now) {
        // Only nowDepth_ counts here: a Now batch inside a background one takes it from 1 to 0 and
        // commits, though batchDepth_ is still 1.
        if (--ProfileManager::nowDepth_ > 0 || !ProfileManager::batchPending_) return;
        ProfileManager::batchPending_ = false;
        const int64_t before = ProfileManager::diskWrites_;
        ProfileManager::Commit();
        if (ProfileManager::diskWrites_ != before) ++ProfileManager::paidWrites_;
        return;
    }
    // An inner batch leaves the note set for the outer one to act on.
    if (ProfileManager::batchDepth_ > 0 || !ProfileManager::batchPending_) return;
    ProfileManager::batchPending_ = false;
    engine::Preferences& prefs = ProfileManager::preferences();
    if (prefs.PendingCount() == 0) return;
    prefs.SaveInBackground();
}

}  // namespace game
