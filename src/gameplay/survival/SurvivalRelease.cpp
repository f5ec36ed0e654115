/*
 * Turns a wave's unit list into placements, step by step. Each step gathers the waiting units and
 * the parts now due, then places each unit, keeps it waiting or gives it up. The caller carries
 * out the placements and lowers its count by the units reported.
 */
#include "gameplay/survival/SurvivalRelease.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/EnumTraits.h"

namespace game {

bool SurvivalLocationView::Takes(SurvivalEnemy kind) const {
    return std::find(noSpawnTypes.begin(), noSpawnTypes.end(), kind) == noSpawnTypes.end();
}

SurvivalRelease::SurvivalRelease(const SurvivalWaveData& wave)
    : units_(wave.units), parts_(SurvivalRules::SplitParts(static_cast<int>(wave.units.size()))) {
    engine::Log::Info(engine::Format("Total units={0}, split 3 waves={1},{2},{3}",
                                     {static_cast<int>(units_.size()), parts_[0], parts_[1], parts_[2]}));
}

SurvivalReleaseStep SurvivalRelease::Step(int timerPerWave, std::span<const SurvivalLocationView> locations,
                                          engine::Random& rng) {
    SurvivalReleaseStep step;
    std::vector<SurvivalEnemy> offered;
    // The swap empties waiting_, so a unit that finds no free location again is put back once and
    // not doubled.
    offered.swap(waiting_);
    // A loop, so a late step catches up: a first step at second 12 releases the parts due at 1 and
    // 10 together.
    while (partsReleased_ < static_cast<int>(parts_.size()) &&
           timerPerWave >= SurvivalRules::kPartSeconds[static_cast<size_t>(partsReleased_)]) {
        size_t count = static_cast<size_t>(parts_[static_cast<size_t>(partsReleased_)]);
        offered.insert(offered.end(), units_.begin() + static_cast<std::ptrdiff_t>(next_),
                       units_.begin() + static_cast<std::ptrdiff_t>(next_ + count));
        // With parts of 4, 3 and 3, next_ moves from 0 to 4, 7 and 10.
        next_ += count;
        ++partsReleased_;
        ++step.partsReleased;
        engine::Log::Info(engine::Format("Time={0}, Spawn {1} units", {timerPerWave, static_cast<int>(count)}));
    }

    std::vector<int> free;
    for (SurvivalEnemy unit : offered) {
        free.clear();
        bool taken = false;
        for (const SurvivalLocationView& l : locations) {
            if (!l.Takes(unit)) continue;
            taken = true;
            if (!l.spawning) free.push_back(l.id);
        }
        if (!taken) {
            engine::Log::Error("No location of the arena takes " + std::string(EnumName(unit)) + ": it is not released");
            // Bombers are not in the wave's count, so they are not taken off it.
            if (unit != SurvivalEnemy::Bomber) ++step.uncounted;
        } else if (free.empty()) {
            waiting_.push_back(unit);
        } else {
            step.placed.push_back({unit, free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size())))]});
        }
    }
    return step;
}

}  // namespace game
