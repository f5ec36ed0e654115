#pragma once
// The release of one survival wave over the arena's spawn locations, one step per second of the
// wave's clock. The wave is split into three parts (SurvivalRules::SplitParts), released at
// seconds 1, 10 and 20; each unit of a part goes to a random location that takes its kind and is
// not spawning.
//
// A unit whose kind some location takes, but all of those are spawning, waits: it is offered
// again, before the units of any new part, at every later step until one is free. Dropping it
// would leave it counted among the wave's units with no way to die, and the wave could never
// complete. A unit whose kind no location of the arena takes can never be placed: it leaves the
// release and, unless it is a bomber, the step reports it so the mode stops counting it.
#include <array>
#include <span>
#include <vector>

#include "foundation/GameEnums.h"
#include "gameplay/survival/SurvivalRules.h"

namespace engine {
class Random;
}

namespace game {

// What the release needs to know of one spawn location at a step.
struct SurvivalLocationView {
    int id = 0;
    bool spawning = false;
    std::vector<SurvivalEnemy> noSpawnTypes;

    bool Takes(SurvivalEnemy kind) const;
};

// A unit given to a location's queue, with the wave's level range.
struct SurvivalPlacement {
    SurvivalEnemy unit{};
    int locationId = 0;
};

struct SurvivalReleaseStep {
    std::vector<SurvivalPlacement> placed;  // in order; the locations' Spawn follows
    int partsReleased = 0;                  // parts newly released at this step
    int uncounted = 0;                      // counted units no location takes: the wave stops counting them
};

class SurvivalRelease {
public:
    explicit SurvivalRelease(const SurvivalWaveData& wave);

    const std::array<int, 3>& Parts() const { return parts_; }
    int PartsReleased() const { return partsReleased_; }
    const std::vector<SurvivalEnemy>& Waiting() const { return waiting_; }
    // Every part released and no unit waiting.
    bool Done() const { return partsReleased_ == static_cast<int>(parts_.size()) && waiting_.empty(); }

    // The step at a second of the wave's clock: the waiting units first, then every part whose
    // second has come, each unit to a random free location that takes it.
    SurvivalReleaseStep Step(int timerPerWave, std::span<const SurvivalLocationView> locations, engine::Random& rng);

private:
    std::vector<SurvivalEnemy> units_;
    std::array<int, 3> parts_{};
    int partsReleased_ = 0;
    size_t next_ = 0;  // first unit of the next part
    std::vector<SurvivalEnemy> waiting_;
};

}  // namespace game
