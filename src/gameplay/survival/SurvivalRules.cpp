/*
 * Turns a wave number into a list of enemies and keeps the score of a run, in static functions
 * that hold no state of their own. GenerateWave sizes the wave and picks its kinds, while
 * SplitParts and PartAtSecond tell how many units are due and when. Kill scores flow from
 * ReadUnitScores through UnitScore into CountKill. The caller's SurvivalResultData carries the
 * counters between calls, so CountWaveComplete must read the combo before CountWaveStart clears it
 * for the next wave. Payment turns the final total into coins and season score.
 */
#include "gameplay/survival/SurvivalRules.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/JsonNumber.h"
#include "foundation/EnumTraits.h"

namespace game {

namespace {

// Sums are made in 64 bits and saturate here, so a huge score stops at the int limit instead of
// wrapping.
int ClampSurvivalInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The group that gives a unit for a draw of group `g`: g itself when it has kinds, else the
// nearest one that has, the more common side first; -1 when no group has kinds.
int SurvivalGroupWithKinds(const SurvivalGroups& groups, int g) {
    const int n = static_cast<int>(groups.size());
    for (int d = 0; d < n; ++d) {
        // At distance 0 both tests look at g itself. For g = 2 with group 2 empty and groups 1 and
        // 3 filled, distance 1 returns 1 because the lower index is tried first.
        if (g - d >= 0 && !groups[static_cast<size_t>(g - d)].empty()) return g - d;
        if (g + d < n && !groups[static_cast<size_t>(g + d)].empty()) return g + d;
    }
    return -1;
}

}  // namespace

int SurvivalRules::MinUnits(int wave) { return wave + 9; }

int SurvivalRules::MaxUnits(int wave) { return engine::RoundHalfEven(static_cast<double>(MinUnits(wave)) * 1.2); }

// Wave 1 halves to 0 and is raised to 1; from wave 40 on both level bounds are 20.
int SurvivalRules::MinLevel(int wave) { return std::clamp(wave / 2, 1, kMaxLevel); }

int SurvivalRules::MaxLevel(int wave) { return std::clamp(MinLevel(wave) + 1, 1, kMaxLevel); }

int SurvivalRules::GroupOfDraw(int r) {
    if (r <= 500) return 0;
    if (r <= 750) return 1;
    if (r <= 850) return 2;
    if (r <= 950) return 3;
    return 4;
}

SurvivalWaveData SurvivalRules::GenerateWave(int wave, const SurvivalGroups& groups, engine::Random& rng) {
    SurvivalWaveData data;
    data.waveId = wave;
    // Range leaves out its upper bound, hence the + 1: wave 1 has 10 to 12 units. Changing the
    // order of the draws changes the wave that a given seed yields.
    data.numberUnits = rng.Range(MinUnits(wave), MaxUnits(wave) + 1);
    data.minLevelUnit = MinLevel(wave);
    data.maxLevelUnit = MaxLevel(wave);
    // A search from group 0 reaches every group, so passing this test guarantees that the loop
    // below never gets -1 as an index.
    if (SurvivalGroupWithKinds(groups, 0) < 0) {
        engine::Log::Error("Survival enemy groups are empty: wave " + std::to_string(wave) + " has no units");
        data.numberUnits = 0;
        return data;
    }
    data.units.reserve(static_cast<size_t>(data.numberUnits));
    for (int i = 0; i < data.numberUnits; ++i) {
        int g = SurvivalGroupWithKinds(groups, GroupOfDraw(rng.Range(1, 1001)));
        const auto& kinds = groups[static_cast<size_t>(g)];
        data.units.push_back(kinds[static_cast<size_t>(rng.Range(0, static_cast<int>(kinds.size())))]);
        ++data.drawnPerGroup[static_cast<size_t>(g)];
    }
    const auto& n = data.drawnPerGroup;
    engine::Log::Info(engine::Format("type1={0},type2={1},type3={2},type4={3},type5={4}", {n[0], n[1], n[2], n[3], n[4]}));
    engine::Log::Info(engine::Format("Start new wave {0}", {wave}));
    return data;
}

int SurvivalRules::CountedUnits(const std::vector<SurvivalEnemy>& units) {
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](SurvivalEnemy u) { return u != SurvivalEnemy::Bomber; }));
}

std::array<int, 3> SurvivalRules::SplitParts(int numberUnits) {
    numberUnits = std::max(0, numberUnits);
    // 10 units split into 3, 3, 4 and 11 into 4, 4, 3; a single unit falls into the last part. The
    // remainder keeps the sum equal to the wave's size.
    int part = engine::RoundHalfEven(static_cast<double>(numberUnits) / 3.0);
    return {part, part, numberUnits - 2 * part};
}

// Only an exact second matches, so a clock that skips 10 never releases the middle part, and
// asking twice within one second returns the same part twice.
std::optional<int> SurvivalRules::PartAtSecond(int timerPerWave) {
    for (size_t i = 0; i < kPartSeconds.size(); ++i)
        if (kPartSeconds[i] == timerPerWave) return static_cast<int>(i);
    return std::nullopt;
}

SurvivalUnitScores SurvivalRules::ReadUnitScores(const engine::Json& table, std::string_view file) {
    SurvivalUnitScores scores;
    auto fault = [&](const std::string& key, const std::string& why) {
        engine::Log::Error(std::string(file) + ": unit score \"" + key + "\": " + why);
    };
    if (!table.is_object()) {
        engine::Log::Error(std::string(file) + ": the unit score table is not an object");
        return scores;
    }
    for (const auto& [key, value] : table.items()) {
        int id = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // from_chars stops at the first character it cannot use and still succeeds, so the end
        // check is what rejects a key such as "12a".
        if (ec != std::errc{} || end != key.data() + key.size() || !IsDefined<SurvivalEnemy>(id)) {
            fault(key, "not a survival enemy id");
            continue;
        }
        if (std::string why = engine::JsonNumberFault<int>(value); !why.empty()) {
            fault(key, why);
            continue;
        }
        scores[id] = engine::JsonNumberValue<int>(value);
    }
    return scores;
}

int SurvivalRules::UnitScore(const SurvivalUnitScores& scores, int id, int level) {
    auto it = scores.find(id);
    if (it == scores.end()) {
        engine::Log::Error("[GetUnitScore] Key not found=" + std::to_string(id));
        return 0;
    }
    // Base 5 at level 1 is 2.5 and gives 2; at level 3 it is 7.5 and gives 8. Working in double
    // keeps the product from overflowing int.
    return ClampSurvivalInt(engine::RoundHalfEven64(static_cast<double>(it->second) * level * 0.5));
}

SurvivalKillKind SurvivalRules::KindOfKill(int id) {
    if (id < 100) return SurvivalKillKind::Soldier;
    if (id < 1000) return SurvivalKillKind::Vehicle;
    return SurvivalKillKind::Boss;
}

void SurvivalRules::CountKill(SurvivalResultData& run, int id, int score) {
    auto add = [](int& to, long long v) { to = ClampSurvivalInt(to + v); };
    add(run.totalScore, score);
    switch (KindOfKill(id)) {
        case SurvivalKillKind::Soldier: add(run.soldierKill, 1); add(run.soldierScore, score); break;
        case SurvivalKillKind::Vehicle: add(run.vehicleKill, 1); add(run.vehicleScore, score); break;
        case SurvivalKillKind::Boss: add(run.bossKill, 1); add(run.bossScore, score); break;
    }
}

void SurvivalRules::CountWaveStart(SurvivalResultData& run, int wave) {
    run.numberWave = wave;
    run.highestComboKill = 0;
}

void SurvivalRules::CountCombo(SurvivalResultData& run, int count) {
    run.highestComboKill = std::max(run.highestComboKill, count);
}

bool SurvivalRules::WaveComplete(int aliveUnits, int killedInWave, int totalInWave) {
    // Having no living unit is not enough: between parts the arena can be empty while later units
    // are still due, and the kill count then holds the wave open.
    return aliveUnits <= 0 && killedInWave >= totalInWave;
}

int SurvivalRules::SpeedScore(int timerPerWave) {
    return kSpeedPointsPerSecond * std::clamp(kSpeedSeconds - timerPerWave, 0, kSpeedSeconds);
}

void SurvivalRules::CountWaveComplete(SurvivalResultData& run, int timerPerWave) {
    int speed = SpeedScore(timerPerWave);
    run.timeScore = ClampSurvivalInt(static_cast<long long>(run.timeScore) + speed);
    // At second 20 with a best combo of 7, timeScore grows by 3 x 40 = 120 and totalScore by 127.
    run.totalScore = ClampSurvivalInt(static_cast<long long>(run.totalScore) + speed + run.highestComboKill);
    engine::Log::Info(engine::Format("Complete wave {0}, scoreComboKill={1}, scoreTime={2}",
                                     {run.numberWave, run.highestComboKill, speed}));
}

SurvivalPayment SurvivalRules::Payment(const SurvivalResultData& run, int seasonScoreBefore) {
    SurvivalPayment pay{std::max(0, run.totalScore), seasonScoreBefore};
    // A total of 0 or less pays no coins and leaves the season score as it was.
    if (run.totalScore >= 1) pay.seasonScore = ClampSurvivalInt(static_cast<long long>(seasonScoreBefore) + run.totalScore);
    return pay;
}

}  // namespace game
