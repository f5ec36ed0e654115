#pragma once
// Where the local clock keeps the latest date it has given, so that no later answer, in this run
// or the next, is earlier. The program backs it with the player's Preferences.
#include <optional>

#include "online/DateTime.h"

namespace engine {
class Preferences;
}

namespace game {

class LatestDateStore {
public:
    virtual ~LatestDateStore() = default;
    // The latest date kept, if any.
    virtual std::optional<DateTime> Load() = 0;
    virtual void Save(DateTime latest) = 0;
};

// Keeps the date in memory only (tests, and a program without a profile).
class MemoryLatestDateStore : public LatestDateStore {
public:
    MemoryLatestDateStore() = default;
    explicit MemoryLatestDateStore(std::optional<DateTime> latest) : latest_(latest) {}
    std::optional<DateTime> Load() override { return latest_; }
    void Save(DateTime latest) override { latest_ = latest; }

private:
    std::optional<DateTime> latest_;
};

// Keeps the date as text under its own key of a Preferences store. Every Save() sets the key; the
// store is written to disk when the date has moved at least kDiskStep past the date last written
// there (and by any other Save() of the Preferences, e.g. the profile's on pause and at exit), so a
// clock read every frame costs no disk write per second. A value that does not read as a date is
// reported and ignored.
class PreferencesLatestDateStore : public LatestDateStore {
public:
    static constexpr const char* kKey = "MasterInfoLatestDate";
    static constexpr TimeSpan kDiskStep{60};

    explicit PreferencesLatestDateStore(engine::Preferences& preferences) : preferences_(preferences) {}
    std::optional<DateTime> Load() override;
    void Save(DateTime latest) override;

private:
    engine::Preferences& preferences_;
    std::optional<DateTime> lastWritten_;
};

}  // namespace game
