#pragma once
// Why a stage run ended without a win or a loss, and where it stood then: the zone the map was
// in, the soldier's place, the enemies and the boss still in the fight, and how long the soldier
// had gone without getting further. It rides on the run's result line.
#include <string>

namespace game {

struct StageRunEnding {
    // "frame limit" (the run's frames ran out), "left for scene NAME" (the run left the GamePlay
    // scene for another one), "retry not set up" (a retry's scene had no map or campaign mode),
    // "quit" (the program was asked to stop).
    std::string why;
    int zone = 0;          // the map's current zone
    bool wayShut = false;  // that zone's end wall is up: the way on is held
    int mainLeft = 0;      // main enemies the zone still waits for
    float x = 0;           // the soldier's position
    // "alive", "dead" (down, waiting to be revived) or "none" (before it is brought in).
    std::string soldier = "none";
    int enemies = 0;                     // live enemies in the scene
    float nearestDx = 0, nearestDy = 0;  // the nearest of them, from the soldier (up and right are +)
    std::string boss = "none";           // "none" (the stage ends without one), "not met", "alive" or "dead"
    float bossHp = 0;                    // the boss's share of health while "alive"
    float stalled = 0;                   // seconds since the soldier last got further right

    // ,"ending":{"why":"frame limit","zone":3,...}: appended inside the result line's braces.
    std::string JsonFields() const;
};

// Time since a position last went further right than ever before, by a step at least: jitter
// on the spot, walking back and returning to where it had been do not count as progress.
class ForwardClock {
public:
    static constexpr float kStep = 0.5f;

    // The position at time `now` (seconds); the first sample starts the clock.
    void Sample(float x, double now);
    // Seconds from the last progress to `now`; 0 before any sample.
    double SecondsSince(double now) const;

private:
    bool started_ = false;
    float furthest_ = 0;
    double at_ = 0;
};

}  // namespace game
