#pragma once
// A built-in player for whole-game runs. It plays with what a person has, the stick axes and the
// buttons (through the scripted input source), and looks only at what a person sees: the
// soldier and the level around it on screen. It runs right, keeps the trigger held, and jumps
// over walls, steps and gaps ahead, or when it finds itself stuck.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BotPlayer : public engine::Component {
public:
    static constexpr float kLookAhead = 1.0f;  // walls this close ahead are jumped
    static constexpr float kGapAhead = 0.55f;  // the ground is looked for this far ahead
    static constexpr int kStuckFrames = 20;    // frames without progress before jumping anyway

    bool fireContinuously = true;

    void Update() override;
    std::string_view TypeName() const override { return "BotPlayer"; }

private:
    bool WallAhead(engine::Vector2 feet, float dir) const;
    bool GapAhead(engine::Vector2 feet, float dir) const;
    float lastX_ = -1e9f;
    int stuckFrames_ = 0;
    int jumpWait_ = 0;
};

}  // namespace game
