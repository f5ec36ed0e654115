/*
 * Chains one linear tween per leg of a path. Start places the object on the first point, StartMove
 * launches a leg, and OnStepComplete advances the index and launches the next or stops.
 */
#include "level/objects/MoveByWaypoints.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"

namespace game {

void MoveByWaypoints::Configure(const engine::Json& f) {
    startOnAwake = engine::Read<bool>(f, "startOnAwake", startOnAwake);
    loop = engine::Read<bool>(f, "loop", loop);
    speed = engine::ReadAmount(f, "speed", speed);
    if (auto it = f.find("waypoints"); it != f.end() && it->is_array()) {
        // An authored list replaces the earlier points, and entries that are not pairs are
        // dropped.
        waypoints.clear();
        for (const auto& p : *it)
            if (p.is_array() && p.size() == 2) waypoints.push_back(engine::ReadVector2(p));
    }
}

void MoveByWaypoints::Start() {
    if (waypoints.size() < 2) {
        SetEnabled(false);
        return;
    }
    transform().SetPosition(waypoints[0]);
    nextPointIndex = 1;
    if (startOnAwake) StartMove();
}

void MoveByWaypoints::StartMove() {
    if (waypoints.size() < 2 || !(speed > 0)) return;
    engine::Vector2 to = waypoints[static_cast<size_t>(nextPointIndex) % waypoints.size()];
    // Duration comes from the distance still to go, so speed stays constant: 6 units at speed 2
    // take 3 seconds, also when resuming partway.
    float time = engine::Vector2::Distance(transform().position(), to) / speed;
    engine::Tweens::Move(gameObject(), to, time).SetEase(engine::Ease::Linear).OnComplete([this] { OnStepComplete(); });
}

void MoveByWaypoints::OnStepComplete() {
    // With three points the index runs 1, 2, 0. Reaching 0 means the last point was just reached,
    // so without loop the movement ends there.
    nextPointIndex = (nextPointIndex + 1) % static_cast<int>(waypoints.size());
    if (nextPointIndex != 0 || loop)
        StartMove();
    else
        StopMove();
}

void MoveByWaypoints::StopMove() { engine::Tweens::Kill(gameObject()); }

}  // namespace game
