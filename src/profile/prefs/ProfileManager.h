#pragma once
// Owner of the device's one stored profile and of the encryption every item shares.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/storage/Preferences.h"
#include "profile/prefs/DataEncryption.h"
#include "profile/prefs/UserProfile.h"

namespace game {

class ProfileManager {
public:
    // Creates the shared encryption (once) and then the profile. `prefs` defaults to the
    // process's store.
    static void Init(std::string_view password, std::string_view saltKey, engine::Preferences* prefs = nullptr);
    // Creates the profile if it does not exist yet (every item loads or stores its default).
    static void Load();
    // Builds the profile again from what the store holds now (after the store was replaced by a
    // restore); references to the old profile's items are invalid afterwards.
    static void Reload();
    // Overwrites every item from plain values.
    static void Load(const RawUserProfile& newData);

    // Flushes the preferences to the device: one transaction. Inside a ProfileSaveBatch the
    // flush waits for the batch's end, so changes that belong together land together.
    static bool SaveAll();
    // Commits every change now, even inside a batch (pause, exit, the end of a run): a batch's
    // changes then land with this flush instead of at the batch's end.
    static bool Flush();
    // Commits that wrote to the file since the program started (each one waited on the disk).
    static int64_t DiskWrites() { return diskWrites_; }
    // Deletes every key of the preferences (the profile's and any other).
    static void DeleteAll();

    static bool IsReady() { return userProfile_ != nullptr; }
    static UserProfile& userProfile();
    static const DataEncryption& dataEncryption();
    static engine::Preferences& preferences();
    // Forgets the profile and the encryption (tests; a new Init builds them again).
    static void Clear();

private:
    friend class ProfileSaveBatch;
    static std::unique_ptr<DataEncryption> dataEncryption_;
    static std::unique_ptr<UserProfile> userProfile_;
    static engine::Preferences* prefs_;
    static int batchDepth_;
    static int64_t diskWrites_;
    // Save() counting the commits that wrote.
    static bool Commit();
    static bool batchPending_;
};

// While one lives, SaveAll only notes that a flush is due; the outermost batch flushes once at
// its end. A purchase or a reward that changes several records is one batch, so a crash keeps
// either all of it or none of it.
class ProfileSaveBatch {
public:
    ProfileSaveBatch();
    ~ProfileSaveBatch();
    ProfileSaveBatch(const ProfileSaveBatch&) = delete;
    ProfileSaveBatch& operator=(const ProfileSaveBatch&) = delete;
};

}  // namespace game
