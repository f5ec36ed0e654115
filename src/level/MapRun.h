#pragma once
// What the map needs of the run around it. The game controller implements it; the map holds it
// by handle, so a map without a run (tests, previews) works on its own.
#include <functional>

#include "level/RunUnit.h"

namespace game {

class MapRun {
public:
    virtual ~MapRun() = default;
    // Every registered enemy unit (for removing stragglers of passed zones).
    virtual void ForEachEnemy(const std::function<void(IRunUnit&)>& fn) = 0;
    // Spawns the map-data enemies of a pack (a "LoadNextEnemyPack" trigger).
    virtual void CreateEnemyInZone(int /*packId*/) {}
    // HUD: the "go" arrow after a clear, and the in-game controls.
    virtual void ShowGoArrow(bool /*toLeft*/) {}
    virtual void ActiveIngameUI(bool /*active*/) {}
};

}  // namespace game
