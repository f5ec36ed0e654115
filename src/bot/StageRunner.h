#pragma once
// A campaign run of one stage straight from the command line: builds the GamePlay scene for the
// stage with the campaign mode and the HUD, goes through the booster choice (made by a person,
// or by the built-in player), plays until the run ends on the win or lose screen or the frame
// limit, and reports the result as one JSON line.
#include <cstdint>
#include <optional>
#include <string>

#include "bot/StageRunEnding.h"

#include "foundation/GameEnums.h"

namespace engine {
class Platform;
}

namespace game {

struct StageRunSettings {
    std::string stage = "1.1";
    Difficulty difficulty = Difficulty::Normal;
    bool bot = false;
    bool botFires = true;  // the built-in player keeps the trigger held
    uint64_t seed = 1;
    int64_t frames = -1;  // limit; -1: the default limit of a stage run
    bool headless = true;
};

struct StageRunResult {
    std::string result = "timeout";  // "win", "lose", "timeout" (the frame limit) or "quit" (closed)
    std::string stage;
    Difficulty difficulty = Difficulty::Normal;
    uint64_t seed = 1;
    int64_t frames = 0;
    int shots = 0;
    float distance = 0;  // furthest the soldier got right of its spawn point
    int kills = 0;
    int highestCombo = 0;
    float hp = 0;
    float damageTaken = 0;  // hit points the soldier lost in the run
    bool built = false;     // the stage could be set up
    int attempt = 1;        // 2 and on after a retry; the line tells of the last attempt
    // What the campaign paid and saved.
    int coinsPaid = 0;
    int stars = 0;
    bool progressSaved = false;
    // Frames of play that waited on the disk (the profile written), other than for a payment;
    // only a non-zero count is in the line.
    int64_t diskWaits = 0;
    // Frames of the run that waited for a save paid for or rewarded (a revive for gems, the
    // results' rewards), which commit before they are shown; only a non-zero count is in the line.
    int64_t paidWaits = 0;
    // The longest frame of the run, game thread wall clock, in milliseconds: only reported, and
    // left out of SameRun(), since it differs between two plays of one seed.
    double slowestFrameMs = 0;
    std::string campaignFields;  // ,"coinsPaid":N,... appended inside the line's braces
    // The profile can be written: what the run paid and saved is kept. A run on a profile that
    // cannot be written says "saved":false, and claims no saved progress.
    bool profileKept = true;
    // A run that ended without a win or a loss: why, and where it stood then.
    std::optional<StageRunEnding> ending;

    // {"result":"win","stage":"1.1","difficulty":"normal",...}: same run, same line (but for
    // "slowestFrameMs", the clock's). A retried run adds "attempt":N; a run that ended without a
    // win or a loss adds "ending":{...}; the waits and the slowest frame come last.
    std::string ToJsonLine() const;
    // The result without what the clock measured: two plays of one seed give the same one.
    StageRunResult SameRun() const {
        StageRunResult copy = *this;
        copy.slowestFrameMs = 0;
        return copy;
    }
};

class StageRunner {
public:
    static constexpr int64_t kDefaultFrameLimit = 60 * 300;
    // Frames the win or lose screen stays up before a headless or built-in player's run quits.
    static constexpr int kEndScreenFrames = 90;

    // Registers the game's component types (idempotent).
    static void RegisterGameComponents();
    // "normal", "hard", "crazy"; false for another text.
    static bool ParseDifficulty(const std::string& text, Difficulty& out);
    static const char* DifficultyText(Difficulty d);

    // Readies the GamePlay scene just loaded: the campaign mode and the HUD (which opens the
    // booster choice; the mode brings the soldier in when it closes), the buttons, the built-in
    // player when asked for and the run's watcher. False (logged) when the scene has no map or
    // no campaign mode.
    static bool Build(const StageRunSettings& settings);
    // Build, then run the frame loop; the engine must be set up (physics, input, animation...).
    static StageRunResult Run(const StageRunSettings& settings, engine::Platform* platform = nullptr);
};

}  // namespace game
