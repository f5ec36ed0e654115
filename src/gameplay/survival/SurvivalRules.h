#pragma once
// The arithmetic of a survival run, kept apart from the scene so it can be checked on its own:
// what a wave holds (how many units, of which kinds and levels), how it is split into the three
// parts released at seconds 1, 10 and 20, what a kill scores, when a wave is complete, what a
// complete wave adds and what the run's result pays. The release of the parts over the arena's
// locations is SurvivalRelease.
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/GameEnums.h"

namespace engine {
class Random;
using Json = nlohmann::ordered_json;
}

namespace game {

// One generated wave.
struct SurvivalWaveData {
    int waveId = 0;  // the wave number, 1 for the first
    int numberUnits = 0;
    int minLevelUnit = 1, maxLevelUnit = 1;
    std::vector<SurvivalEnemy> units;  // in generation order
    std::array<int, 5> drawnPerGroup{};  // how many units came from each group, common to rare
};

// The five groups of enemy kinds the mode draws from, from common to rare (the ids of the
// templates in the mode's enemyType_1 ... enemyType_5).
using SurvivalGroups = std::array<std::vector<SurvivalEnemy>, 5>;

// Base score per enemy id (the unit score table).
using SurvivalUnitScores = std::map<int, int>;

enum class SurvivalKillKind { Soldier, Vehicle, Boss };

// What the result screen shows, in its order; also the run's counters while it is played.
struct SurvivalResultData {
    int numberWave = 0;
    int soldierKill = 0, soldierScore = 0;
    int vehicleKill = 0, vehicleScore = 0;
    int bossKill = 0, bossScore = 0;
    int timeScore = 0;
    int highestComboKill = 0;
    int totalScore = 0;
};

// What the end of a run pays: coins to the player and the season score after this run.
struct SurvivalPayment {
    int coins = 0;
    int seasonScore = 0;
};

class SurvivalRules {
public:
    static constexpr int kMaxLevel = 20;
    // Seconds of the wave's clock at which its three parts are released.
    static constexpr std::array<int, 3> kPartSeconds{1, 10, 20};
    // A wave completed at this second or later scores no speed points.
    static constexpr int kSpeedSeconds = 60;
    static constexpr int kSpeedPointsPerSecond = 3;

    // Units of wave n: from n + 9 to (n + 9) x 1.2 to the nearest integer.
    static int MinUnits(int wave);
    static int MaxUnits(int wave);
    // Levels of wave n: n / 2 (whole division) and one more, both within 1..20.
    static int MinLevel(int wave);
    static int MaxLevel(int wave);
    // The group (0 common ... 4 rare) of a draw r in [1, 1000]: up to 500, 750, 850, 950, else 4.
    static int GroupOfDraw(int r);

    // Wave n: its size and levels, then one kind per unit: a group by GroupOfDraw, a kind of the
    // group at random. A group without kinds gives its draw to the nearest one that has kinds,
    // the more common side first; with no kinds at all the wave has no units.
    static SurvivalWaveData GenerateWave(int wave, const SurvivalGroups& groups, engine::Random& rng);

    // Units that must die for the wave to complete: all but bombers.
    static int CountedUnits(const std::vector<SurvivalEnemy>& units);
    // The three parts: the size / 3 to the nearest integer twice, then the rest.
    static std::array<int, 3> SplitParts(int numberUnits);
    // The part (0, 1, 2) released at a second of the wave's clock, or none.
    static std::optional<int> PartAtSecond(int timerPerWave);

    // The unit score table: enemy id (decimal key) -> base score. An entry whose key is not a
    // known enemy or whose score is not a whole number is left out and logged with the file
    // and the key.
    static SurvivalUnitScores ReadUnitScores(const engine::Json& table, std::string_view file);
    // A kill: base score x level x 0.5 to the nearest integer (halves to even); a kind missing
    // from the table scores 0 (logged "[GetUnitScore] Key not found=<id>").
    static int UnitScore(const SurvivalUnitScores& scores, int id, int level);
    // By id: below 100 a soldier, 100 to 999 a vehicle, from 1000 a boss.
    static SurvivalKillKind KindOfKill(int id);
    // Adds a kill of `score` to the total and to the kind's count and score.
    static void CountKill(SurvivalResultData& run, int id, int score);

    // A wave starts: its number is the run's, its best combo starts again from 0.
    static void CountWaveStart(SurvivalResultData& run, int wave);
    // A combo of `count` kills: the wave's best combo is the highest count seen.
    static void CountCombo(SurvivalResultData& run, int count);
    // The wave is complete when none of its units is alive and all counted ones were killed.
    static bool WaveComplete(int aliveUnits, int killedInWave, int totalInWave);
    // Speed points of a wave completed at a second of its clock: 3 x (60 - second), 0 from 60.
    static int SpeedScore(int timerPerWave);
    // A complete wave: its speed points go to the time score, and with its best combo to the total.
    static void CountWaveComplete(SurvivalResultData& run, int timerPerWave);

    // The end of a run: the total is paid as coins and, when at least 1, added to the season score.
    static SurvivalPayment Payment(const SurvivalResultData& run, int seasonScoreBefore);
};

}  // namespace game
