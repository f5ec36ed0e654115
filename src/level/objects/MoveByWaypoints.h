#pragma once
// Moves its object along a list of points at a constant speed: 1, 2, ... last, then back to 0
// and on when looping, else it rests on the last point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MoveByWaypoints : public engine::Component {
public:
    bool startOnAwake = true;
    bool loop = true;
    float speed = 1;
    std::vector<engine::Vector2> waypoints;  // world points
    int nextPointIndex = 1;

    void Start() override;
    void StartMove();
    void StopMove();
    void OnStepComplete();
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "MoveByWaypoints"; }
};

}  // namespace game
