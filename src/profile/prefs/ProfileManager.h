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
    // Commits every change now, even inside a batch, and waits for what was handed to the
    // store's writer (pause, exit, the window closed): a batch's changes then land with this
    // flush instead of at the batch's end.
    static bool Flush();
    // Commits on the game's thread that waited on the disk since the program started: a commit
    // that wrote, or a wait for the writer that had something to wait for.
    static int64_t DiskWrites() { return diskWrites_; }
    // Those of DiskWrites made at the end of a batch that commits at once (a purchase, a
    // reward, a revive paid for).
    static int64_t PaidWrites() { return paidWrites_; }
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
    static int nowDepth_;  // batches that commit at once
    static int64_t diskWrites_;
    static int64_t paidWrites_;
    // Save() counting the commits that waited on the disk.
    static bool Commit();
    static bool batchPending_;
};

// While one lives, SaveAll only notes that a flush is due; the batch's end saves once. A
// purchase or a reward that changes several records is one batch, so a crash keeps either all
// of it or none of it.
class ProfileSaveBatch {
public:
    enum class Commit {
        // The outermost such batch writes before its end returns, so what was paid for or given
        // is on disk before it is shown as done (inside a background batch too).
        Now,
        // The outermost batch hands its changes to the store's writer and returns at once:
        // what a run uses while it is played. Changes since the last hand-over are lost by a
        // crash; the writer keeps the order, so a later save never lands without an earlier one.
        InBackground,
    };
    explicit ProfileSaveBatch(Commit commit = Commit::Now);
    ~ProfileSaveBatch();
    ProfileSaveBatch(const ProfileSaveBatch&) = delete;
    ProfileSaveBatch& operator=(const ProfileSaveBatch&) = delete;

private:
    Commit commit_;
};

}  // namespace game
