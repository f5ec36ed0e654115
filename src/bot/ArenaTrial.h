#pragma once
// A survival arena played by the built-in player without the survival mode's screens: the GamePlay
// scene with the arena (MapSurvival), the soldier at its spawn point and waves made by
// SurvivalRules, released over the locations by SurvivalRelease once a second of game time. A
// wave is cleared when it is wholly released and none of its counted units (all but bombers) is
// alive; three seconds later the next one starts. The run ends with the soldier's death, after a
// number of cleared waves, or when a wave stays uncleared too long (stalled). The engine and the
// profile must be set up by the caller; the soldier's strength can be set for the run.
#include <cstdint>
#include <functional>
#include <string>

#include "gameplay/survival/SurvivalRules.h"

namespace game {

class MapSurvival;

struct ArenaTrialSettings {
    int arena = 1;  // Map/survival_<arena>
    uint64_t seed = 1;
    int waves = 10;  // the run ends once this many are cleared; 0: no waves (the caller releases units)
    int firstWave = 1;
    // The soldier's level and his equipped normal gun's; 0 keeps what the profile holds.
    int soldierLevel = 0;
    int gunLevel = 0;
    int grenades = -1;        // grenades carried; -1 keeps the profile's
    float waveSeconds = 240;  // a wave not cleared in this long stalls the run
    bool bot = true;
    bool immortal = false;                       // the soldier takes no harm (benchmarks)
    std::function<void(int64_t frame)> onFrame;  // called after every frame Run steps
};

struct ArenaTrialResult {
    bool built = false;
    std::string end = "limit";  // "dead", "limit" (the waves asked for cleared), "stalled"
    int wavesCleared = 0;
    int64_t frames = 0;
    int kills = 0;
    float hp = 0;
    float maxHp = 0;
    // {"arena":1,"seed":1,"end":"dead","waves":7,...}
    std::string ToJsonLine(const ArenaTrialSettings& settings) const;
};

class ArenaTrial {
public:
    // The enemy groups the waves draw from, common to rare: the survival mode's own table.
    static SurvivalGroups DefaultGroups();

    // Loads the trial's GamePlay scene (the arena and the soldier in play, the built-in player
    // when asked for, the wave driver). False (logged) when the arena or the soldier cannot be
    // made.
    static bool Build(const ArenaTrialSettings& settings);
    // The arena of the scene Build made, or null.
    static MapSurvival* Arena();
    // Queues every unit on a random location that takes it and releases them all (a whole wave
    // at once, for benchmarks); the units a location takes in turn come out over the next seconds.
    static int ReleaseAll(const std::vector<SurvivalEnemy>& units, int minLevel, int maxLevel);
    // Some location of the arena is still releasing units or has some queued.
    static bool Releasing();
    // Counted enemies alive in the scene (all but bombers).
    static int AliveEnemies();
    // Build, then steps frames until the run ends.
    static ArenaTrialResult Run(const ArenaTrialSettings& settings);
};

}  // namespace game
