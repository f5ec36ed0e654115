#pragma once
// What the built-in players see of the level around the soldier's feet, shared by the stage
// player (BotPlayer) and the arena player (ArenaBotPlayer): the solid floors and walls, live
// enemies, walls and gaps ahead, where its floor ends, and charging tank tracks close by.
#include <optional>

#include "engine/core/Math.h"

namespace game {

class BaseUnit;

struct BotSenses {
    // The layers shots and feet stop on: ground and obstacles.
    static int SolidMask();
    // An enemy that is alive and in the fight (its object active, under an "Enemy" root).
    static bool IsLiveEnemy(const BaseUnit& unit);
    // A wall within `reach` toward `dir`, at knee or chest height.
    static bool WallAhead(engine::Vector2 feet, float dir, float reach);
    // No floor within `depth` below the point `ahead` toward `dir`.
    static bool GapAhead(engine::Vector2 feet, float dir, float ahead, float depth);
    // How far along the floor it stands on the floor ends toward `dir` (a drop of a metre or
    // more), within `reach`; none when a wall or the reach comes first.
    static std::optional<float> EdgeToward(engine::Vector2 feet, float dir, float reach);
    // A charging tank's tracks within `reach` to either side.
    static bool RamComing(engine::Vector2 feet, float reach);
};

}  // namespace game
