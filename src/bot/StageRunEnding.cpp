/*
 * Turns the state of an unfinished run into a JSON fragment, and times how long a position has
 * gone without a new furthest point.
 */
#include "bot/StageRunEnding.h"

#include "engine/core/Format.h"

namespace game {

std::string StageRunEnding::JsonFields() const {
    std::string nearest =
        enemies > 0 ? engine::Format(",\"nearest\":[{0:f2},{1:f2}]", {nearestDx, nearestDy}) : std::string();
    std::string boss = "\"" + this->boss + "\"";
    // The boss's quotes are already in place, so this adds a sibling key after it.
    if (this->boss == "alive") boss += engine::Format(",\"bossHp\":{0:f2}", {bossHp});
    return engine::Format(
        ",\"ending\":{{\"why\":\"{0}\",\"zone\":{1},\"wayShut\":{2},\"mainLeft\":{3},\"x\":{4:f2},"
        "\"soldier\":\"{5}\",\"enemies\":{6}{7},\"boss\":{8},\"stalled\":{9:f1}}}",
        {why, zone, wayShut ? "true" : "false", mainLeft, x, soldier, enemies, nearest, boss, stalled});
}

void ForwardClock::Sample(float x, double now) {
    // With furthest_ at 10, x = 10.4 changes nothing; 10.5 restarts the clock.
    if (!started_ || x >= furthest_ + kStep) {
        started_ = true;
        furthest_ = x;
        at_ = now;
    }
}

double ForwardClock::SecondsSince(double now) const {
    return started_ ? now - at_ : 0.0;
}

}  // namespace game
