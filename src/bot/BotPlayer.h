#pragma once
// A built-in player for whole-game runs. It plays with what a person has, the stick axes and the
// buttons (through the scripted input source) and mouse clicks on the screens, all through the
// input system, so a recording of its run replays without it. It looks only at what a person
// sees: the soldier, the enemies and the level around it on screen. It starts the stage from the
// booster choice, runs right with the trigger held, turns to enemies left behind, stands and
// fights the ones close ahead once they show on the screen, drops to the ones below, passes
// those up on ledges, and jumps over walls, steps and gaps ahead, or when it finds itself stuck.
// When the way on stays shut, or it stops getting further, it goes looking for the ones that
// hold it, climbing onto the ledge of one it cannot shoot from below.
#include "engine/core/Component.h"
#include <optional>

#include "engine/core/Math.h"

namespace game {

class BaseUnit;

class BotPlayer : public engine::Component {
public:
    static constexpr float kLookAhead = 1.0f;  // walls this close ahead are jumped
    static constexpr float kGapAhead = 0.55f;  // the ground is looked for this far ahead
    static constexpr int kStuckFrames = 20;    // frames without progress before jumping anyway
    static constexpr float kSightX = 9.0f;     // enemies this far to either side are seen
    static constexpr float kSightY = 5.0f;
    static constexpr float kBelowLevel = 1.5f;  // enemies this far down are on a lower floor
    static constexpr float kAirAbove = 1.6f;  // enemies higher than this are over its line of fire
    static constexpr float kHoldRange = 4.0f;  // closer than this it stands and shoots
    static constexpr float kTooClose = 1.0f;
    static constexpr int kSearchFrames = 240;  // frames without getting further before going back
    static constexpr float kSameLevel = 0.7f;  // shots fly level: it stands only for ones this level

    static constexpr float kRamSeen = 1.8f;      // charging tracks this close are jumped
    static constexpr float kDodgeAhead = 3.0f;   // enemy shots this close at body height are jumped
    static constexpr float kArmouredHold = 8.5f, kArmouredTooClose = 5.0f;  // tanks are fought from afar
    static constexpr float kArmouredHp = 250;    // enemies this tough get grenades
    static constexpr float kBossHp = 600;
    static constexpr float kGrenadeMin = 2.0f, kGrenadeMax = 6.5f;  // how far ahead a grenade is thrown at
    static constexpr float kAirSight = 10.0f;   // helicopters this high are seen
    static constexpr float kUnderAir = 1.0f, kAirWalk = 0.5f;  // beneath it, or walking at it aiming up
    static constexpr float kBackOffMargin = 2.0f;  // how much further than too close it backs off
    static constexpr int kCorneredFrames = 180;  // how long it holds when it cannot back off
    static constexpr float kHealBelow = 0.35f;   // the med kit is used below this share of health
    static constexpr float kUnderfoot = 1.5f;    // a lower enemy this close is walked past, off the edge
    static constexpr int kLostFrames = 600;      // frames without getting further, the way open, before searching
    static constexpr float kOnScreenMargin = 0.5f;  // shots end at the screen's edge: it fires at ones this far inside
    static constexpr float kClimbHigh = 3.3f;    // ledges up to this far above its feet are jumped onto
    static constexpr float kClimbRunUp = 1.6f;   // it jumps from this far off a ledge's end...
    static constexpr float kClimbBackUp = 2.2f;  // ...after going out this far to run at it
    static constexpr float kEdgeSearch = 8.0f;   // how far along its floor it looks for the way down
    static constexpr int kWedgedFrames = 60;     // frames held still off the ground before pushing the other way

    bool fireContinuously = true;

    void Update() override;
    std::string_view TypeName() const override { return "BotPlayer"; }

private:
    // The booster choice as the player makes it, by clicks on its screen: false while it is not
    // shown.
    static bool StartFromBoosters();
    // Down: the revive offer taken with gems, by a click; false while it is not shown.
    static bool ReviveByGem();
    bool WallAhead(engine::Vector2 feet, float dir) const;
    // How far along the floor it stands on the floor ends toward `dir` (a drop of 0.7 or more),
    // within kEdgeSearch; none when a wall or the search's end comes first.
    static std::optional<float> EdgeToward(engine::Vector2 feet, float dir);
    bool GapAhead(engine::Vector2 feet, float dir) const;
    // The offset to the nearest live enemy in sight, if any.
    // `anywhere`: out of sight too (the ones it remembers passing).
    struct Sighting {
        engine::Vector2 offset;
        bool armoured = false;
        bool boss = false;  // in a closed arena: no room to back off
        const BaseUnit* unit = nullptr;
    };
    std::optional<Sighting> NearestEnemy(engine::Vector2 from, bool anywhere) const;
    // The nearest live enemy overhead (helicopters), if any.
    std::optional<engine::Vector2> NearestAir(engine::Vector2 from, bool anywhere) const;
    // On the far side of the wall that holds the way shut, from where it stands.
    bool BeyondShutWall(engine::Vector2 from, engine::Vector2 at) const;
    // An enemy shot about to reach the soldier's body.
    bool ShotIncoming(engine::Vector2 feet) const;
    // A charging tank's tracks about to run it over: it jumps them.
    bool RamComing(engine::Vector2 feet) const;
    // A tough enemy (a vehicle, a boss) in grenade range ahead.
    bool ArmouredAhead(engine::Vector2 feet, float dir) const;
    // Some of the unit's body inside the screen, where shots still fly (true without a camera).
    static bool OnScreen(const BaseUnit& unit);
    // The ledge of the nearest enemy it cannot shoot from below, up to kClimbHigh above its
    // feet: the ledge's two ends and its top.
    struct Ledge {
        float left = 0, right = 0, top = 0;
    };
    std::optional<Ledge> LedgeToClimb(engine::Vector2 feet, bool anywhere) const;
    // The way to that ledge: out past its nearer end, then a run and a jump onto it. Returns the
    // stick's direction and whether to jump now.
    float ClimbStep(engine::Vector2 feet, const Ledge& ledge, bool& jump);
    float lastX_ = -1e9f;
    int stuckFrames_ = 0;
    int jumpWait_ = 0;
    float lastDir_ = 1;
    float furthestX_ = -1e9f;
    int framesSinceProgress_ = 0;
    int cornered_ = 0;
    std::optional<float> shutWallX_;  // the wall holding the way shut, while it does
    bool backingOff_ = false;
    int framesLost_ = 0;          // frames without getting further, whether the way is shut or open
    float lostFurthestX_ = -1e9f;
    bool runningUp_ = false;      // on the run at a ledge's end
    engine::Vector2 lastAirFeet_;
    int airStuckFrames_ = 0;      // frames off the ground without moving at all
};

}  // namespace game
