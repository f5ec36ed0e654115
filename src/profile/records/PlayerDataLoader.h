#pragma once
// Start-up loading of every player record, and the settings screen's data actions.
namespace game {

class PlayerDataLoader {
public:
    // Loads every record in start-up order from its stored text, its last good copy or its
    // new-player resource, applies the start-up fix-ups, and flushes the profile once. False
    // when a new-player resource is missing or unreadable: loading stops at that record.
    static bool LoadPlayerData();

    // Wipes the preferences and seeds resources, soldier, weapons, campaign progress and
    // boosters from the new-player data, in one flush. The other records keep their values in
    // memory; their items come back with their next write.
    static bool ResetData();

#ifdef RUSHFIRE_DEVELOPER
    // Replaces weapons, soldier, resources, campaign progress and boosters with the packaged
    // maximum data set. Developer builds only.
    static bool MaxData();
#endif
};

}  // namespace game
